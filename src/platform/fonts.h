#pragma once
// The faces that stand for the fonts the screens and report layouts name.
//
// The layouts and screens were made for "ＭＳ Ｐゴシック", "ＭＳ ゴシック", "ＭＳ Ｐ明朝" and
// "ＭＳ 明朝". The IPA faces were made to the same metrics (IPAPGothic, IPAGothic, IPAPMincho,
// IPAMincho: Debian's fonts-ipafont-gothic and fonts-ipafont-mincho), so positions made for
// those fonts keep their proportions; and a PDF written with them reads back as the text
// printed. Where they are not installed the Noto CJK faces stand in.
#include <QString>

namespace fonts {

// The installed face for a font name: a name the machine has is used as it is; the four
// Japanese faces above (also by their Latin names, "MS PGothic", ...) map to their IPA face,
// other gothic and mincho names to the proportional one, an empty name to "ＭＳ Ｐゴシック"'s;
// when that face is missing, the first installed of its stand-ins. A name that is neither
// installed nor Japanese is returned as it is (the font system substitutes it).
QString face(const QString& name);

}  // namespace fonts
