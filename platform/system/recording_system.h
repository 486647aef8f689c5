// The null back end of the system services: records alerts, web addresses and console
// lines instead of showing, opening or printing them. Tests read the record back.
#pragma once

#include <vector>

#include "platform/system/system_services.h"

namespace plat {

struct RecordedMessage {
    String title;
    String text;
    bool operator==(const RecordedMessage&) const = default;
};

class RecordingSystemServices final : public SystemServices {
public:
    void ShowMessageBox(const String& title, const String& text) override {
        messages_.push_back({title, text});
    }
    bool OpenUrl(const String& address) override {
        urls_.push_back(address);
        return true;
    }
    void PrintLine(const String& text) override { lines_.push_back(text); }

    const std::vector<RecordedMessage>& Messages() const { return messages_; }
    const std::vector<String>& Urls() const { return urls_; }
    const std::vector<String>& Lines() const { return lines_; }
    void ClearRecord() {
        messages_.clear();
        urls_.clear();
        lines_.clear();
    }

private:
    std::vector<RecordedMessage> messages_;
    std::vector<String> urls_;
    std::vector<String> lines_;
};

// Platform().system as the recording stand-in; null when the real back end is in place.
RecordingSystemServices* RecordedSystem();

}  // namespace plat
