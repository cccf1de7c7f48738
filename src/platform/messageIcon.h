#pragma once
// The icon of a message. Chosen where a refusal or failure is raised (errors.h) and shown by
// the message service (screens/ui.h).
namespace ui {

enum class Icon { None, Information, Warning, Critical, Question };

}  // namespace ui
