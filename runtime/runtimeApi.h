#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "kit/comboBoxKind.h"
#include "kit/labelKind.h"
#include "kit/pictureBoxKind.h"
#include "kit/superButtonKind.h"
#include "kit/tabControlKind.h"
#include "kit/value.h"
#include "kit/windowSkinKind.h"
#include "runtime/textNumber.h"
#include "runtime/timerKind.h"
#include "runtime/windowKind.h"

// What the program calls of the window run time. Texts are code page 936 texts (GbkText); a text
// a call hands back is the caller's own value, so nothing needs releasing. The kinds above give the
// property and event numbers by name (WindowKind::kVisible, LabelKind::kText ...), as each kind
// declares them.
namespace bs {

void initRuntime();
void setExitRoutine(void (*routine)());
void loadWindow(uint32_t windowNumber);
void runMessageLoop();

// A property of a window (control number WindowKind::kSelf) or of one of its controls. Reading what
// does not exist gives 0; writing it does nothing.
Value readProperty(uint32_t window, uint32_t control, int32_t property);
void writeProperty(uint32_t window, uint32_t control, int32_t property, const Value& value);

int32_t getScreenWidth();
int32_t getScreenHeight();
// Moves a window; a coordinate left out keeps its present value. No move when nothing changes.
void moveWindow(uint32_t window, uint32_t control, std::optional<int32_t> left,
                std::optional<int32_t> top, std::optional<int32_t> width = std::nullopt,
                std::optional<int32_t> height = std::nullopt);
uintptr_t getControlHandle(uint32_t window, uint32_t control);

// A task-modal box with no owner; returns the code of the button pressed.
int32_t showMessageBox(const GbkText& text, int32_t flags, const GbkText& caption);

// Adds, changes or (with no icon) removes the window's notification-area icon.
void setTrayIcon(uint32_t window, uint32_t control,
                 std::optional<std::span<const uint8_t>> icon = std::nullopt,
                 std::optional<GbkText> tip = std::nullopt);

// verb: 0 the default verb, 1 edit, 2 explore, 3 find, 4 open, 5 print (anything else: 0).
// show: 1 hide, 2 normal, 3 minimised, 4 maximised, 5 show without activating, 6 minimise
// (anything else: normal).
void shellExecute(int32_t verb, const GbkText& file,
                  std::optional<GbkText> parameters = std::nullopt,
                  std::optional<GbkText> directory = std::nullopt,
                  std::optional<int32_t> show = std::nullopt);

// The skin kit's commands.
bool kitAddControlToPage(uint32_t window, uint32_t tabControl, int32_t page, uintptr_t control,
                         std::optional<int32_t> x, std::optional<int32_t> y);
bool kitAddComboItem(uint32_t window, uint32_t comboBox, const GbkText& text,
                     std::optional<int32_t> first = std::nullopt,
                     std::optional<int32_t> second = std::nullopt,
                     std::optional<int32_t> third = std::nullopt);

}  // namespace bs
