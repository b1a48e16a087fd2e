#pragma once

#include "platform/text.h"

// The run time's two conversions between code page 936 texts and doubles. The countdown keeps its
// state as a label text and goes through these on every tick, so both directions are exact rules
// rather than whatever the C library of the moment does.
namespace bs {

// Reads the decimal number at the start of a text after folding full-width ASCII forms to ASCII.
// A text that does not start with a number gives 0; a number beyond a double's range gives
// infinity with its sign, one too small for it gives 0.
double textToNumber(const GbkText& text);

// Writes a double with at most 13 significant digits, "%.13g" style, with a three-digit exponent
// (6e+013), "0" for either zero and "1.#INF" / "-1.#INF" for the infinities.
GbkText numberToText(double value);

}  // namespace bs
