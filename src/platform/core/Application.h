#pragma once
#include <string>

namespace Engine {

/// Process-wide application facts and settings.
class Application {
public:
    /// Frames per second the real frame loop aims for (FramePacer); -1 means as fast as possible,
    /// or one frame per display refresh when vertical sync is on and the driver honours it.
    static inline int targetFrameRate = -1;
    /// 1: each shown frame waits for the display's refresh; 0: no waiting. Read when the window
    /// opens. The offscreen driver has no vertical sync.
    static inline int vSyncCount = 0;

    /// Asks the program to stop after the current frame.
    static void Quit() { _quitRequested = true; }
    static bool quitRequested() { return _quitRequested; }

    /// The user's data folder: set by SetPersistentDataPath (the --data-dir option), else the
    /// TOV_DATA_DIR environment variable, else $XDG_DATA_HOME/tovane, else ~/.local/share/tovane.
    /// Created on first use.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    /// A folder for files that may be deleted at any time: $XDG_CACHE_HOME/tovane or ~/.cache/tovane,
    /// or "cache" inside the data folder when the data folder was set explicitly.
    static std::string temporaryCachePath();

    /// The program's version text.
    static inline std::string version = "1.0.0";

private:
    static inline bool _quitRequested = false;
    static inline std::string _dataPath;
};

} // namespace Engine
