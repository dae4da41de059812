// What the backend client asks of the application, which owns the windows that show its news.
#pragma once

#include "runtime/object.hpp"

namespace zorvane {

class CloudRecord;

class ServiceHost {
public:
    // A cloud copy is ahead of the device: it becomes `loadedObj`, and the settings badge counts it.
    virtual void onNewerSaveFound(const Ref<CloudRecord>& record) = 0;

    virtual bool isDownloadWindowActive() const = 0;
    // These two are called only while it is. The second closes it, then selects and plays the song.
    virtual void showDownloadProgress(double fraction) = 0;
    virtual void playDownloadedSong(int songIndex) = 0;

    // These two do nothing unless the shop shows its list of songs.
    virtual void showSongRowProgress(int songIndex, double fraction) = 0;
    virtual void refreshSongList() = 0;

    virtual void onDownloadFail() = 0;
    virtual void onSaveFail() = 0;
    virtual void onTooManyRequests() = 0;

protected:
    ~ServiceHost() = default;
};

} // namespace zorvane
