#pragma once

/// The channels that the host serves. Pixels cross them as RGBA, top row first, premultiplied by alpha.
namespace jorvex::channel {

/// "unread" (bool) and "alert".
inline constexpr char alertsChannel[] = "jorvex/windows_alerts";
/// "jpeg" (path), "decodeVoice" (bytes) and "screenshotText" (bytes): each answers bytes or null.
inline constexpr char workerChannel[] = "com.jvx.jorvex/video_thumbnail";
/// "capture" ({hideWindow}) answers PNG bytes or null; "pin" ([width, height, rgba]) a bool.
inline constexpr char captureChannel[] = "jorvex/windows_capture";
/// "read", "write" ({width, height, rgba, png, gif}), "dragFile" (path), "desktopDropDirectory" ([x, y]).
inline constexpr char clipboardChannel[] = "jorvex/image_clipboard";

} // namespace jorvex::channel
