// System services: the alert panel, the browser opener, console output, the program's
// random generator and the single-instance lock.
//
// The real back end talks to the desktop; the null back end (RecordingSystemServices,
// platform/system/recording_system.h) records what it was asked instead, so tests can
// read it back. Both share the generator and the lock, which need no desktop.
#pragma once

#include "platform/core/string.h"
#include "platform/system/instance_lock.h"
#include "platform/system/random.h"

namespace plat {

class SystemServices {
public:
    // The generator starts seeded from the millisecond clock, so two runs differ.
    SystemServices();
    virtual ~SystemServices();
    SystemServices(const SystemServices&) = delete;
    SystemServices& operator=(const SystemServices&) = delete;

    // The platform's alert with one "OK" button; returns once it is dismissed (Escape
    // and Return answer it as OK does). With no display to show it on, the text goes to
    // standard error and nothing waits; so it does when a quit signal (a log-out, a
    // shutdown) arrives while the alert is up, or came before it: the program then goes
    // on as after OK and its event loop takes the quit through the normal shutdown.
    virtual void ShowMessageBox(const String& title, const String& text) = 0;
    // Opens a web address in the user's browser without a shell; the call does not wait
    // for the browser. False when no opener could be started or the address is refused.
    virtual bool OpenUrl(const String& address) = 0;
    // One line of console output (standard output).
    virtual void PrintLine(const String& text) = 0;

    Random& random() { return random_; }
    InstanceLock& instanceLock() { return instanceLock_; }

private:
    Random random_;
    InstanceLock instanceLock_;
};

// Shorthands on Platform().system.
void ShowMessageBox(const String& title, const String& text);
bool OpenUrl(const String& address);
void PrintLine(const String& text);

// The "file://" address of a file: a relative path is taken in the working folder, and
// every byte of the UTF-8 path other than letters, digits, "-._~" and "/" is written as
// %XX, so spaces or '#' and '?' in a folder name cannot change the address.
String FileUrl(const String& path);

}  // namespace plat
