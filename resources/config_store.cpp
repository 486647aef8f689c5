#include "resources/config_store.h"

#include "framework/ini_file.h"
#include "platform/core/string_util.h"

int ShowTimer = 1;
int FirstRun = 1;
std::shared_ptr<TIniFile> ConfigIni = std::make_shared<TIniFile>();

int ConfigIniFill() {
    auto& ini = *ConfigIni;
    ini.Clear();
    ini.Add(u"ShowTimer", plat::IntToString(ShowTimer));
    ini.Add(u"FirstRun", plat::IntToString(FirstRun));
    return 0;
}

int ConfigIniExtract() {
    for (const auto& line : *ConfigIni) {
        if (!line) continue;
        if (line->Name == u"SHOWTIMER") ShowTimer = plat::StringToInt(line->Value);
        if (line->Name == u"FIRSTRUN") FirstRun = plat::StringToInt(line->Value);
    }
    return 0;
}

int ConfigIniUpdate() {
    // Before start-up has named the file (an early fatal error), there is no file to
    // write: saving then would leave a stray ".ini" in the working folder.
    if (!ConfigIni || ConfigIni->FileName.empty()) return 0;
    ConfigIniFill();
    ConfigIni->Save();
    return 0;
}

int ConfigIniRead(const String& folder) {
    ConfigIni->FileName = folder + u"config";
    ConfigIniFill();
    ConfigIni->Load();
    ConfigIniExtract();
    return 0;
}
