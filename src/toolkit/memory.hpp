// The saved game's key-value store: one JSON file and its mirror, replaced together as each event ends.
#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace zorvane::Memory {

using Json = nlohmann::json;
// A value that a mender replaced.
struct Mend {
    std::string key;
    // False when it was read as it was plainly meant and is only written anew, as a number written as a
    // text: then `how` says, after the file's name, what was read and what it became.
    bool isLost = true;
    std::string how = {};
};
// Gives a stored document the shape that its reader relies on, replacing each value that cannot be used, and
// answers the values that it replaced; none when the document is no store of its own at all. `isCut` says
// that values of the file were lost, as when it was cut short, so that a value that it lacks may have been
// lost, rather than never written.
using Mender = std::optional<std::vector<Mend>> (*)(Json& store, bool isCut);

// The files in which a store of that name is kept: each copy and its check.
std::vector<std::filesystem::path> filesOf(const std::string& name);

// True when the storage folder can really be written.
bool testAvailability();

// Opens the store from the newer of its sound copies. Each copy has a check beside it, of what was last
// written to it and when, so that damage is seen even where the copy still reads. A copy that is no file of
// the folder (a pipe, a device, a folder, a link that leads out of it, one far larger than any save) or that
// is damaged is set aside, and of two damaged copies each value loads from one that holds it as it was
// written. Of copies that no check tells apart, a value that cannot be used costs only itself: the copy that
// needs the fewest values mended is loaded, and a file of which something is lost is set aside. Of a file
// that is cut short or damaged within, every value that still reads is kept (see save_reader.hpp), and a
// stray comma costs nothing. False on a first run, and when neither copy holds a store.
bool initObject(const std::string& name, Mender mend = nullptr);
// True when the last `initObject` found the store's files but could use nothing of them, and so set them
// aside and began anew.
bool isStartedAnew();

// Null when the key was never written.
Json getProperty(const std::string& key);
void setProperty(const std::string& key, const Json& value);

// The same without the JSON header: false or empty when the key holds anything else.
bool getFlag(const std::string& key);
void setFlag(const std::string& key, bool value);
std::string getText(const std::string& key);
void setText(const std::string& key, const std::string& value);

// Holds a key by reference until the next `initObject`. At each commit `changes` answers with the new value,
// or with nothing while the value is as it last told.
void holdProperty(const std::string& key, std::function<std::optional<Json>()> changes);
// Says that a value held by reference has changed.
void markChanged();

// Puts all that was set since the last commit on the disk, or nothing of it. Free when nothing was set.
void commit();

} // namespace zorvane::Memory
