#pragma once

#include <QIcon>

#include <functional>

namespace tavrin {

// An icon that asks for its real icon only when it is first drawn or
// measured. Some icons are dear to make (the style's standard icons look the
// icon theme up, which means reading the theme's whole index), and a button
// on a page the learner has not opened yet need not pay for its icon at
// start-up. The icon is never null; make should return one that is not.
QIcon deferred_icon(std::function<QIcon()> make);

} // namespace tavrin
