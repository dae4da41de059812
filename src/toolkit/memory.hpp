// The saved game's key-value store: one JSON file and its mirror, replaced together as each event ends.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace zorvane::Memory {

using Json = nlohmann::json;
// Gives a stored document the shape that its reader relies on, replacing each value that cannot be used, and
// answers the keys of the values that it replaced. `isCut` says that the file was cut short, so that a value
// that it lacks may have been lost, rather than never written.
using Mender = std::vector<std::string> (*)(Json& store, bool isCut);

// True when the storage folder can really be written.
bool testAvailability();

// Opens the store, or its mirror when the store is missing or damaged. A value that cannot be used costs only
// itself: the copy that needs the fewest values mended is loaded, and a damaged file is set aside. Of a file
// that is cut short, every value that ended before the cut is kept, and a stray comma costs nothing. False on
// a first run, and when neither copy holds a store.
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
