/*
 * Holds the start-up's shared folders, fonts and effect templates, and wraps pictures as named
 * entries of an image bank.
 */
#include "studio/startup_globals.h"

#include "framework/game_image.h"
#include "framework/image_bank.h"
#include "platform/core/string_util.h"

String LevelsPath;
String ResourcesPath;
std::shared_ptr<plat::ImageFont> FontCalibri20;
std::shared_ptr<plat::ImageFont> FontCalibri25;
std::shared_ptr<plat::ImageFont> FontCalibri16;
plat::ParticleTemplates ParticleEffects;

int AddToImageBank(const plat::ImagePtr& picture, const String& name, int midHandle,
                   const std::shared_ptr<TImageBank>& bank) {
    const std::shared_ptr<TImageBank>& target = bank ? bank : images;
    if (!target) return 0;
    auto entry = std::make_shared<TGameImage>();
    entry->image = picture;
    entry->name = plat::Upper(name);
    // A null picture is still inserted under its name; only measuring it and placing its handle
    // are skipped.
    if (picture) {
        entry->GetSize();
        entry->MidHandle(midHandle);
    }
    target->Insert(entry->name, entry);
    return 0;
}
