#pragma once
// Every text of the bundle loading screen, in one place: each with the key it is known by, so
// the screen can take them from a string table by that key.
namespace content::bundle_texts {

struct ScreenText {
    const char* key;
    const char* english;
};

inline constexpr ScreenText TITLE{"bundle_title", "Skyfare"};
inline constexpr ScreenText CHECKING{"bundle_checking", "Looking for the city's content..."};
inline constexpr ScreenText DOWNLOADING{"bundle_downloading", "Downloading the city..."};
// Put before the readouts the downloader gives ("2.5 MB/s", "01:05").
inline constexpr ScreenText SPEED{"bundle_speed", "Speed: "};
inline constexpr ScreenText TIME_LEFT{"bundle_time_left", "Time left: "};

}  // namespace content::bundle_texts
