// The one catalogue of the shipped data below the resource folder: every item of every
// archive in the folder and every other file below it, found by name without regard to
// case. Everything is read into memory when the manager is made and stays there.
//
// Precedence for one name: loose files beat archive items, an archive the folder
// listing yields later beats an earlier one, and a later item of one archive beats an
// earlier item of the same name.
#pragma once

#include <memory>

#include "platform/core/map.h"
#include "platform/core/object.h"
#include "platform/core/string.h"
#include "platform/io/stream.h"
#include "resources/pak_file.h"

class TPakFileManager {
public:
    String Path;  // absolute
    String Ext;   // the ending that marks an archive (".pak")
    // Keyed by the item's name lower-cased; the item keeps its name as stored.
    plat::TMap<plat::Ref<TPakItem>> Map;

    // A manager over the folder (made absolute), filled at once.
    static plat::Ref<TPakFileManager> Create(const String& path, const String& ext);

    virtual ~TPakFileManager() = default;
    // Merges the archives directly in the folder, in listing order; subfolders are not
    // searched for archives. A folder that cannot be listed adds nothing.
    virtual int LoadPaks(const String& path, const String& ext);
    // Merges every other file below the folder. Names are the paths below it
    // ("sub/name.ext"); entries ending with Ext are skipped at every depth. Links are
    // followed, but every real folder is walked once, so a link back up the tree
    // cannot loop.
    virtual int LoadFiles(const String& path);
    // Merges one archive (path used as passed); nothing when it cannot be opened.
    virtual int LoadPakFile(const String& path);
    // Empties the catalogue, then archives first and loose files after.
    virtual int Reload();

    plat::Ref<TPakItem> GetItem(const String& name) const;

    // By name; what a missing name gives is in the comment.
    plat::Ref<plat::Bank> GetBinary(const String& name) const;  // an empty bank
    String GetString(const String& name) const;                 // ""
    plat::Ref<plat::Bank> GetBank(const String& name) const;    // null
    plat::Ref<plat::Stream> GetStream(const String& name) const;
    String GetText(const String& name) const;  // ""
    std::shared_ptr<plat::Pixmap> GetPixmap(const String& name) const;
    std::shared_ptr<plat::Image> GetImage(const String& name, int flags) const;
    std::shared_ptr<plat::Image> GetAnimImage(const String& name, int cellWidth, int cellHeight,
                                              int firstCell, int cellCount, int flags) const;
    std::shared_ptr<plat::ImageFont> GetImageFont(const String& name, int size, int style) const;
    std::shared_ptr<plat::Sound> GetSound(const String& name, int flags) const;
    std::shared_ptr<plat::Sound> GetAudioSample(const String& name) const;

private:
    void Insert(const plat::Ref<TPakItem>& item);
};

// Makes archive items readable as streams named protocol + "::" + item name. Only
// read requests with exactly the protocol (which arrives lower-cased) are answered.
class TPakFileStreamFactory : public plat::StreamFactory {
public:
    plat::Ref<TPakFileManager> PakMan;
    String Protocoll;

    plat::Ref<plat::Stream> CreateStream(const plat::StreamFactories& chain, const String& protocol,
                                         const String& path, plat::OpenMode mode) override;
};

// Puts a factory for the manager at the head of the stream chain; nothing for a null
// manager.
void RegisterPakFileStream(const plat::Ref<TPakFileManager>& manager, const String& protocol);

// The game's catalogue over the resource folder, made at start-up.
extern plat::Ref<TPakFileManager> pakManager;
