#pragma once

namespace jorvex {

enum class CapturePermission { microphone, camera };
enum class PermissionStatus { granted, denied, permanentlyDenied, restricted, limited };

/// What calls and meetings ask before they join. The desktop asks nobody: the answer is granted at once.
PermissionStatus requestCapturePermission(CapturePermission permission);

} // namespace jorvex
