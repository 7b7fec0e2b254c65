#pragma once

// The scale of the phone's background after the Android fix that shrinks the phone when its
// top (`top`, world y) reaches above the status bar's lower edge (`bottom`) on a screen `height`
// high. A scale the fix would bring to zero or below stays as it is: the phone never vanishes
// or flips.
float shrunkPhoneScale(float scale, float top, float bottom, float height);
