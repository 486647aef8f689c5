/*
 * Builds one in-memory table of resources from two sources, the archives lying directly in a
 * folder and the loose files anywhere below it, and serves lookups from it. Reload empties the
 * table, then adds archive items first and loose files second, both through Insert, which keys
 * them by lower-cased name. The typed getters share one path: GetItem finds the entry and the item
 * does the conversion, with an empty or null result when the name is absent. The stream factory
 * puts the same lookup behind a protocol name, so stream-opening code can read items too.
 */
#include "resources/pak_manager.h"

#include <set>
#include <vector>

#include "platform/core/errors.h"
#include "platform/core/string_util.h"
#include "platform/io/filesystem.h"
#include "platform/services.h"

plat::Ref<TPakFileManager> pakManager;

namespace {

// The folder's absolute form ending with "/"; empty when it does not exist.
String AbsoluteFolder(const String& path) {
    const String real = plat::RealPath(path);
    // An empty result must stay empty: adding the slash would turn a missing folder into "/", the
    // root of the file system.
    if (real.empty()) return real;
    return plat::EndsWith(real, u"/") ? real : real + u"/";
}

// An archive's ending; the empty ending marks nothing.
bool EndsWithExt(const String& name, const String& ext) {
    // Every name ends with the empty string, so without the first test an empty ending would make
    // each file count as an archive and leave no loose files.
    return !ext.empty() && plat::EndsWith(name, ext);
}

bool IsDotEntry(const String& name) {
    return name == u"." || name == u"..";
}

// Collects the files below folder (which ends with "/") depth first: a subfolder's
// files come before the remaining entries of its parent. `walked` holds the real path
// of every folder already walked.
void CollectFiles(const String& folder, const String& ext, std::set<String>& walked,
                  std::vector<String>& out) {
    const String real = plat::RealPath(folder);
    // A link back to a folder already walked stops here, so link cycles end. A folder reachable by
    // two paths gives its files only under the path reached first.
    if (real.empty() || !walked.insert(real).second) return;
    const auto names = plat::ListFolder(folder);
    if (!names) return;
    for (const String& name : *names) {
        // The ending is tested before the file type, so a folder whose name carries it is skipped
        // with everything in it.
        if (IsDotEntry(name) || EndsWithExt(name, ext)) continue;
        const String path = folder + name;
        switch (plat::FileType(path)) {
            case plat::kFileFolder:
                CollectFiles(path + u"/", ext, walked, out);
                break;
            case plat::kFileRegular:
                out.push_back(path);
                break;
            default:
                // Dangling links, pipes and devices hold no data of ours (and a pipe
                // would block the read).
                break;
        }
    }
}

std::vector<uint8_t> ReadWholeFile(const String& path) {
    auto stream = plat::OpenFile(path, plat::OpenMode::Read);
    // A loose file that was listed but cannot be opened ends the whole load with an exception,
    // whereas LoadPaks skips an archive that cannot be opened.
    if (!stream) throw plat::StreamReadError();
    auto bytes = stream->ReadRest();
    stream->Close();
    return bytes;
}

}  // namespace

plat::Ref<TPakFileManager> TPakFileManager::Create(const String& path, const String& ext) {
    auto manager = plat::New<TPakFileManager>();
    // Resolved once, so a later Reload does not depend on the working folder. Path and Ext must be
    // set before Reload, which reads both.
    manager->Path = plat::RealPath(path);
    manager->Ext = ext;
    manager->Reload();
    return manager;
}

void TPakFileManager::Insert(const plat::Ref<TPakItem>& item) {
    Map.Insert(plat::Lower(item->Name), item);
}

int TPakFileManager::Reload() {
    Map.Clear();
    LoadPaks(Path, Ext);
    LoadFiles(Path);
    return 0;
}

// Looks at the folder's own entries only. Archives in subfolders are not opened here, and
// CollectFiles passes over them as well.
int TPakFileManager::LoadPaks(const String& path, const String& ext) {
    const String folder = AbsoluteFolder(path);
    if (folder.empty()) return 0;
    const auto names = plat::ListFolder(folder);
    if (!names) return 0;
    // All archives are read before the first insert, so a damaged one raises its error while none
    // of this call's items are in the table.
    std::vector<plat::Ref<TPakFile>> paks;
    for (const String& name : *names) {
        if (IsDotEntry(name) || !EndsWithExt(name, ext)) continue;
        if (auto pak = TPakFile::Create(folder + name)) paks.push_back(pak);
    }
    for (const auto& pak : paks) {
        for (const auto& item : pak->Items) Insert(item);
    }
    return 0;
}

int TPakFileManager::LoadFiles(const String& path) {
    const String root = AbsoluteFolder(path);
    if (root.empty()) return 0;
    std::set<String> walked;
    std::vector<String> files;
    CollectFiles(root, Ext, walked, files);
    for (const String& file : files) {
        // The root ends with "/", so cutting its length leaves a relative name:
        // "/game/res/gfx/A.PNG" under "/game/res/" gives "gfx/A.PNG", type 2, stored under the key
        // "gfx/a.png".
        const String name = file.substr(root.size());
        Insert(plat::New<TPakItem>(name, GetPakVarType(name), ReadWholeFile(file)));
    }
    return 0;
}

// Adds to the current table without clearing it. The next Reload drops these items unless the
// archive also lies in Path.
int TPakFileManager::LoadPakFile(const String& path) {
    if (auto pak = TPakFile::Create(path)) {
        for (const auto& item : pak->Items) Insert(item);
    }
    return 0;
}

plat::Ref<TPakItem> TPakFileManager::GetItem(const String& name) const {
    return Map.ValueForKey(plat::Lower(name));
}

plat::Ref<plat::Bank> TPakFileManager::GetBinary(const String& name) const {
    auto item = GetItem(name);
    // An absent name gives an empty bank here, while GetBank gives null, so only GetBank lets the
    // caller tell a missing item from an empty one.
    return item ? item->GetBinary() : plat::New<plat::Bank>();
}

String TPakFileManager::GetString(const String& name) const {
    auto item = GetItem(name);
    return item ? item->GetString() : String();
}

plat::Ref<plat::Bank> TPakFileManager::GetBank(const String& name) const {
    auto item = GetItem(name);
    return item ? item->GetBank() : nullptr;
}

plat::Ref<plat::Stream> TPakFileManager::GetStream(const String& name) const {
    auto item = GetItem(name);
    return item ? item->GetStream() : nullptr;
}

String TPakFileManager::GetText(const String& name) const {
    auto item = GetItem(name);
    return item ? item->GetText() : String();
}

std::shared_ptr<plat::Pixmap> TPakFileManager::GetPixmap(const String& name) const {
    auto item = GetItem(name);
    return item ? item->GetPixmap() : nullptr;
}

std::shared_ptr<plat::Image> TPakFileManager::GetImage(const String& name, int flags) const {
    auto item = GetItem(name);
    return item ? item->GetImage(flags) : nullptr;
}

std::shared_ptr<plat::Image> TPakFileManager::GetAnimImage(const String& name, int cellWidth,
                                                           int cellHeight, int firstCell,
                                                           int cellCount, int flags) const {
    auto item = GetItem(name);
    return item ? item->GetAnimImage(cellWidth, cellHeight, firstCell, cellCount, flags) : nullptr;
}

std::shared_ptr<plat::ImageFont> TPakFileManager::GetImageFont(const String& name, int size,
                                                               int style) const {
    auto item = GetItem(name);
    return item ? item->GetImageFont(size, style) : nullptr;
}

std::shared_ptr<plat::Sound> TPakFileManager::GetSound(const String& name, int flags) const {
    auto item = GetItem(name);
    return item ? item->GetSound(flags) : nullptr;
}

std::shared_ptr<plat::Sound> TPakFileManager::GetAudioSample(const String& name) const {
    auto item = GetItem(name);
    return item ? item->GetAudioSample() : nullptr;
}

plat::Ref<plat::Stream> TPakFileStreamFactory::CreateStream(const plat::StreamFactories&,
                                                            const String& protocol,
                                                            const String& path,
                                                            plat::OpenMode mode) {
    // Only reading is offered, since items never change. The path is looked up as an item name,
    // ignoring case.
    if (protocol != Protocoll || mode != plat::OpenMode::Read || !PakMan) return nullptr;
    auto item = PakMan->GetItem(path);
    return item ? item->GetStream() : nullptr;
}

void RegisterPakFileStream(const plat::Ref<TPakFileManager>& manager, const String& protocol) {
    if (!manager) return;
    auto factory = plat::New<TPakFileStreamFactory>();
    factory->PakMan = manager;
    factory->Protocoll = protocol;
    plat::Platform().streams->Register(factory);
}
