/*
 * Builds player profiles and routes their saving and loading through hooks, so a profile without
 * hooks saves nothing and its Load returns 0.
 */
#include "studio/profile.h"

QMProfile::Hook QMProfile::PlayerFileSave;
QMProfile::Hook QMProfile::PlayerFileLoad;
std::function<std::shared_ptr<TSaveData>()> QMProfile::NewSaveData;

QMProfileRef currentProfile;

QMProfileRef QMProfile::Create(const String& name) {
    auto profile = std::make_shared<QMProfile>();
    profile->Init(name);
    if (NewSaveData) profile->savedata = NewSaveData();
    return profile;
}

int QMProfile::Save() {
    if (SaveFunction) SaveFunction();
    return 0;
}

int QMProfile::Load() {
    return LoadFunction ? LoadFunction() : 0;
}
