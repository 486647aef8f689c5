// What the tests of the player's files share: the player made current as the title
// makes one, the profile folder's files read and written whole, and the messages the
// player was shown.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/services.h"
#include "platform/system/recording_system.h"
#include "studio/profile.h"

namespace camptest {

class PlayerFiles {
public:
    virtual ~PlayerFiles() = default;
    virtual std::filesystem::path Profiles() const = 0;

    static void MakeCurrent(const String& name) {
        currentProfile = QMProfile::Create(name);
        currentProfile->SaveFunction = QMProfile::PlayerFileSave;
        currentProfile->LoadFunction = QMProfile::PlayerFileLoad;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(Profiles() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Profiles() / name, std::ios::binary) << bytes;
    }
    static std::vector<String> Messages() {
        std::vector<String> texts;
        auto& system = dynamic_cast<plat::RecordingSystemServices&>(*plat::Platform().system);
        for (const auto& m : system.Messages()) texts.push_back(m.text);
        return texts;
    }
};

}  // namespace camptest
