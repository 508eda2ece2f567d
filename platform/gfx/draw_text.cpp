/*
 * Lays out and draws text in a rectangle the way the platform's DrawText does, and reports where
 * each character lands. Text is turned into UTF-32 code points, split into paragraphs at line
 * breaks (or flattened to one line), stripped of "&" prefixes, word-wrapped if asked, and
 * shortened with an ellipsis if asked. Each resulting Line keeps, for every code point, the index
 * it came from in the text, so DrawTextCharacterRectsW can map drawn positions back to source
 * characters. DrawTextW and DrawTextCharacterRectsW share LayOutLines, FirstLineTop and LineLeft,
 * so the rectangles match what is drawn. Measure::Advance is the single width rule for both, tabs
 * included.
 */
#include "platform/gfx/draw_text.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/strings.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font_engine.h"

namespace kx {
namespace {

constexpr int kTabColumns = 8;
constexpr char32_t kEllipsis[] = U"...";

// One laid-out line: code points, where each came from in the text (-1: not
// from it, an ellipsis), and the position of the accelerator underline (-1: none).
struct Line {
  std::u32string text;
  std::vector<int> source;
  int accel = -1;

  // text and source always grow together, so index i in both refers to the same code point.
  void Append(char32_t c, int from) {
    text += c;
    source.push_back(from);
  }
  // The code points [from, to).
  Line Slice(std::size_t from, std::size_t to) const {
    // The accelerator position is not copied; LayOutLines rebases it itself.
    Line piece;
    piece.text = text.substr(from, to - from);
    piece.source.assign(source.begin() + static_cast<std::ptrdiff_t>(from),
                        source.begin() + static_cast<std::ptrdiff_t>(to));
    return piece;
  }
};

struct Measure {
  FontFace& face;
  bool expandTabs;
  int Width(const std::u32string& s) const {
    int w = 0;
    for (char32_t c : s) w = Advance(c, w);
    return w;
  }
  // The pen position after c, starting at x.
  int Advance(char32_t c, int x) const {
    if (c == U'\t' && expandTabs) {
      // Tab stops fall every eight average character widths from the line start. With an average
      // width of 7, the stop is 56: x=60 gives (1+1)*56=112, and x=56 also gives 112, so a tab at
      // a stop moves to the next one. A zero stop width adds nothing.
      int tab = kTabColumns * face.AveCharWidth();
      return tab > 0 ? (x / tab + 1) * tab : x;
    }
    return x + face.Advance(c);
  }
};

// Removes "&" prefixes: "&&" gives "&", "&x" marks x for underlining.
Line StripPrefix(const Line& s) {
  Line line;
  for (std::size_t i = 0; i < s.text.size(); ++i) {
    // "&" as the last character is dropped without marking anything. With several "&x" marks the
    // last one wins; "&File" gives "File" with accel 0.
    if (s.text[i] == U'&') {
      if (i + 1 < s.text.size() && s.text[i + 1] == U'&') {
        // The kept "&" takes the source index of the second ampersand.
        line.Append(U'&', s.source[i + 1]);
        ++i;
      } else if (i + 1 < s.text.size()) {
        line.accel = static_cast<int>(line.text.size());
      }
      continue;
    }
    line.Append(s.text[i], s.source[i]);
  }
  return line;
}

std::vector<Line> SplitParagraphs(const std::u32string& s, bool singleLine) {
  std::vector<Line> out;
  // On a single line, CR and LF become blanks that keep their own source index, so they still get
  // character rectangles.
  if (singleLine) {
    Line line;
    for (std::size_t i = 0; i < s.size(); ++i) {
      char32_t c = s[i];
      line.Append(c == U'\r' || c == U'\n' ? U' ' : c, static_cast<int>(i));
    }
    out.push_back(line);
    return out;
  }
  Line current;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    // CR LF counts as one break. Break characters get no source entry, so their rectangles stay
    // empty.
    if (c == U'\r' || c == U'\n') {
      out.push_back(current);
      current = {};
      if (c == U'\r' && i + 1 < s.size() && s[i + 1] == U'\n') ++i;
      continue;
    }
    current.Append(c, static_cast<int>(i));
  }
  // A trailing break yields an empty last paragraph, so "a\n" lays out as two lines and counts two
  // line heights; empty text gives one empty line.
  out.push_back(current);
  return out;
}

// Breaks a paragraph at blanks so that each piece fits width; a word wider
// than the width stays whole on its own line. The pieces are ranges of the
// paragraph, without the blanks where it breaks.
std::vector<std::pair<std::size_t, std::size_t>> WrapParagraph(const std::u32string& p, int width,
                                                               const Measure& m) {
  std::vector<std::pair<std::size_t, std::size_t>> out;
  std::size_t start = 0;
  while (start < p.size()) {
    std::size_t lastBlank = std::u32string::npos;
    int x = 0;
    std::size_t i = start;
    for (; i < p.size(); ++i) {
      // The blank is recorded before measuring, so a blank that itself overflows can still be the
      // break point.
      if (p[i] == U' ' || p[i] == U'\t') lastBlank = i;
      int next = m.Advance(p[i], x);
      // The loop never breaks on a piece's first character, so each piece gets at least one, and
      // never on a space, so spaces may hang past the width. With width 50 and 10-pixel
      // characters, "ab cdefg" overflows at 'e' and breaks at the blank, giving "ab" and "cdefg".
      if (next > width && i > start && p[i] != U' ') break;
      x = next;
    }
    if (i >= p.size()) {
      out.emplace_back(start, p.size());
      break;
    }
    std::size_t end = lastBlank;
    // A blank only at the piece's start (a leading tab) gives no usable break.
    if (lastBlank == std::u32string::npos || lastBlank == start) {
      // No blank before the overflow: the word runs on to its end.
      end = p.find_first_of(U" \t", i);
      if (end == std::u32string::npos) end = p.size();
    }
    std::size_t pieceEnd = end;
    while (pieceEnd > start && p[pieceEnd - 1] == U' ') --pieceEnd;
    out.emplace_back(start, pieceEnd);
    start = end;
    while (start < p.size() && p[start] == U' ') ++start;
  }
  // An empty paragraph still yields one empty piece, so blank lines keep their height.
  if (out.empty()) out.emplace_back(0, 0);
  return out;
}

// What of a line too long for its width stays around the ellipsis: its first
// Front and its last Back code points.
struct Cut {
  std::size_t Front = 0;
  std::size_t Back = 0;
};

std::optional<Cut> EndEllipsis(const std::u32string& s, int width, const Measure& m) {
  if (m.Width(s) <= width) return std::nullopt;
  std::u32string ellipsis = kEllipsis;
  std::u32string head = s;
  while (!head.empty() && m.Width(head + ellipsis) > width) head.pop_back();
  return Cut{head.size(), 0};
}

std::optional<Cut> PathEllipsis(const std::u32string& s, int width, const Measure& m) {
  if (m.Width(s) <= width) return std::nullopt;
  std::u32string ellipsis = kEllipsis;
  std::size_t sep = s.find_last_of(U"\\/");
  if (sep != std::u32string::npos) {
    // Keep the last path element whole and as much of the front as fits.
    std::u32string tail = s.substr(sep);
    std::u32string head = s.substr(0, sep);
    while (!head.empty() && m.Width(head + ellipsis + tail) > width) head.pop_back();
    return Cut{head.size(), tail.size()};
  }
  // Without a separator the middle gives way, front and back kept in balance.
  std::size_t keepFront = s.size() / 2;
  std::size_t keepBack = s.size() - keepFront;
  while (keepFront + keepBack > 0) {
    std::u32string candidate = s.substr(0, keepFront) + ellipsis + s.substr(s.size() - keepBack);
    if (m.Width(candidate) <= width) return Cut{keepFront, keepBack};
    if (keepBack >= keepFront && keepBack > 0) {
      --keepBack;
    } else {
      --keepFront;
    }
  }
  return Cut{0, 0};
}

Line Ellipsized(const Line& line, Cut cut) {
  Line out = line.Slice(0, cut.Front);
  // Ellipsis code points take source -1, so the characters they replace keep empty rectangles. The
  // result carries no accelerator position.
  for (char32_t c : std::u32string_view(kEllipsis)) out.Append(c, -1);
  Line back = line.Slice(line.text.size() - cut.Back, line.text.size());
  out.text += back.text;
  out.source.insert(out.source.end(), back.source.begin(), back.source.end());
  return out;
}

// The lines DrawText draws for text in a rectangle of the given width.
std::vector<Line> LayOutLines(const std::u32string& all, int width, std::uint32_t flags,
                              const Measure& m) {
  bool singleLine = (flags & DT_SINGLELINE) != 0;
  std::vector<Line> lines;
  for (const Line& paragraph : SplitParagraphs(all, singleLine)) {
    Line stripped = (flags & DT_NOPREFIX) ? paragraph : StripPrefix(paragraph);
    // Wrapping applies only to multi-line text.
    if ((flags & DT_WORDBREAK) && !singleLine) {
      for (auto [from, to] : WrapParagraph(stripped.text, width, m)) {
        Line piece = stripped.Slice(from, to);
        // The accelerator stays only on the piece that contains it, counted from that piece's
        // start.
        if (stripped.accel >= static_cast<int>(from) && stripped.accel < static_cast<int>(to))
          piece.accel = stripped.accel - static_cast<int>(from);
        lines.push_back(piece);
      }
    } else {
      lines.push_back(stripped);
    }
  }
  // The ellipsis is applied per line after wrapping. DT_PATH_ELLIPSIS wins when both ellipsis
  // flags are set.
  if (flags & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)) {
    for (Line& l : lines) {
      std::optional<Cut> cut = (flags & DT_PATH_ELLIPSIS) ? PathEllipsis(l.text, width, m)
                                                          : EndEllipsis(l.text, width, m);
      if (!cut) continue;
      Line shortened = Ellipsized(l, *cut);
      // A cut that reproduces the same text leaves the line, with its source indices and
      // accelerator, as it was.
      if (shortened.text != l.text) l = shortened;
    }
  }
  return lines;
}

// The top of the first line.
int FirstLineTop(const TRect& rect, std::uint32_t flags, int lineHeight) {
  if (flags & DT_SINGLELINE) {
    // Vertical placement applies only to single-line text. For Top 10, height 30 and lineHeight
    // 16, the first line's top is 10+7=17.
    if (flags & DT_VCENTER) return rect.Top + (rect.Height() - lineHeight) / 2;
    if (flags & DT_BOTTOM) return rect.Bottom - lineHeight;
  }
  return rect.Top;
}

// The left end of a line lineWidth wide.
int LineLeft(const TRect& rect, std::uint32_t flags, int lineWidth) {
  // DT_CENTER wins over DT_RIGHT. For Left 0, width 100 and a 41-wide line, the line starts at 29.
  // A line wider than rect starts left of it.
  if (flags & DT_CENTER) return rect.Left + (rect.Width() - lineWidth) / 2;
  if (flags & DT_RIGHT) return rect.Right - lineWidth;
  return rect.Left;
}

void DrawLine(TCanvas& canvas, const Line& line, int x, int y, const Measure& m, bool opaque) {
  FontFace& face = m.face;
  int width = m.Width(line.text);
  if (opaque) {
    TBrush saved = canvas.Brush();
    // The line box is filled with the brush before any glyph is drawn. The brush is copied before
    // FillRect and assigned back afterwards.
    canvas.FillRect(TRect::FromSize(x, y, width, face.Height()));
    canvas.Brush() = saved;
  }
  // Glyph positions are logical, but BlendCoverage takes device coordinates, so the origin is
  // added.
  TPoint origin = canvas.Origin();
  int baseline = y + face.Ascent();
  int penX = x;
  int accelX = 0;
  int accelW = 0;
  for (std::size_t i = 0; i < line.text.size(); ++i) {
    char32_t c = line.text[i];
    // Advance is measured from the line's left edge, so tab stops count from there.
    int next = m.Advance(c, penX - x) + x;
    if (static_cast<int>(i) == line.accel) {
      accelX = penX;
      accelW = next - penX;
    }
    // Tabs move the pen but draw nothing.
    if (c != U'\t') {
      const GlyphImage& g = face.Glyph(c);
      if (!g.Coverage.empty()) {
        canvas.BlendCoverage(penX + g.Left + origin.X, baseline - g.Top + origin.Y, g.Width,
                             g.Height, g.Coverage.data(), canvas.Font().Color());
      }
    }
    penX = next;
  }
  // The font style bits this mask keeps are drawn across the line's full width by DrawUnderline.
  std::uint8_t lines = canvas.Font().Style().Bits() & 0xC;
  if (lines) canvas.DrawUnderline(x, baseline, width, lines);
  // The accelerator underline spans only the marked character's advance; a zero-width character
  // gets none.
  if (line.accel >= 0 && accelW > 0) {
    canvas.DrawUnderline(accelX, baseline, accelW,
                         static_cast<std::uint8_t>(TFontStyle::fsUnderline));
  }
}

}  // namespace

int DrawTextW(TCanvas& canvas, std::u16string_view text, TRect& rect, std::uint32_t flags) {
  FontFace& face = canvas.Face();
  Measure m{face, (flags & DT_EXPANDTABS) != 0};
  std::vector<Line> lines = LayOutLines(Utf16ToUtf32(text), rect.Width(), flags, m);

  int lineHeight = face.Height();
  // Height is lines times line height, for example 3 lines of 16 pixels give 48.
  int textHeight = lineHeight * static_cast<int>(lines.size());
  int maxWidth = 0;
  for (const Line& l : lines) maxWidth = std::max(maxWidth, m.Width(l.text));

  // Only Right and Bottom change, from the widest line and the total height; Left and Top stay.
  if (flags & DT_CALCRECT) {
    rect.Right = rect.Left + maxWidth;
    rect.Bottom = rect.Top + textHeight;
    return textHeight;
  }

  int y = FirstLineTop(rect, flags, lineHeight);
  // The saver undoes the clip narrowing and any other state change when drawing ends.
  TCanvasSaver saver(canvas);
  if (!(flags & DT_NOCLIP)) canvas.IntersectClipRect(rect);
  bool opaque = canvas.Brush().Style != TBrushStyle::bsClear;
  for (const Line& l : lines) {
    DrawLine(canvas, l, LineLeft(rect, flags, m.Width(l.text)), y, m, opaque);
    y += lineHeight;
  }
  return textHeight;
}

std::vector<TRect> DrawTextCharacterRectsW(TCanvas& canvas, std::u16string_view text,
                                           const TRect& rect, std::uint32_t flags) {
  FontFace& face = canvas.Face();
  Measure m{face, (flags & DT_EXPANDTABS) != 0};
  std::u32string all = Utf16ToUtf32(text);
  // One default rectangle per code point of the UTF-32 text; source indices refer to this string.
  std::vector<TRect> rects(all.size());
  int lineHeight = face.Height();
  int y = FirstLineTop(rect, flags, lineHeight);
  for (const Line& l : LayOutLines(all, rect.Width(), flags, m)) {
    int x = LineLeft(rect, flags, m.Width(l.text));
    int penX = x;
    for (std::size_t i = 0; i < l.text.size(); ++i) {
      int next = m.Advance(l.text[i], penX - x) + x;
      TRect box{penX, y, next, y + lineHeight};
      // Ellipsis code points (source -1) have no character to report.
      if (l.source[i] >= 0)
        rects[static_cast<std::size_t>(l.source[i])] =
            (flags & DT_NOCLIP) ? box : box.Intersected(rect);
      penX = next;
    }
    y += lineHeight;
  }
  return rects;
}

int DrawText(TCanvas& canvas, std::string_view text, TRect& rect, std::uint32_t flags) {
  // The 8-bit text is widened first, so rectangles index the wide form's code points.
  return DrawTextW(canvas, AnsiToWide(text), rect, flags);
}

std::vector<TRect> DrawTextCharacterRects(TCanvas& canvas, std::string_view text, const TRect& rect,
                                          std::uint32_t flags) {
  return DrawTextCharacterRectsW(canvas, AnsiToWide(text), rect, flags);
}

}  // namespace kx
