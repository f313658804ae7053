/*
 * Measures text by shaping it with the font file that Fontconfig picks. FaceOf() opens a file on
 * first use and keeps it in faces_; Shape() runs the text through HarfBuzz and hands each glyph's
 * advance to a visitor, which WidthMm() uses to add up a total and MeasureClusters() to fill one
 * width per cluster. The public measuring methods take mutex_ before they reach the cache, and
 * FaceOf() and Shape() rely on that lock being held.
 */
#include "platform/report/font_file_measurer.h"

#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <stdexcept>

namespace report {

// Owns one opened font. The line metrics are fractions of the font size, so one Face serves every
// size; their defaults stand when the file gives no horizontal extents.
struct FontFileMeasurer::Face {
  std::string family;
  hb_blob_t* blob = nullptr;
  hb_face_t* face = nullptr;
  hb_font_t* font = nullptr;
  double unitsPerEm = 1000;
  double lineHeightEm = 1.2;
  double ascentEm = 1.0;

  ~Face() {
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
  }
};

namespace {

// Millimetres of `units` font units at the font's size.
double UnitsToMm(double units, double unitsPerEm, const TPrintFont& font) {
  return units / unitsPerEm * PointsToMm(font.size);
}

struct MatchedFile {
  std::string path;
  int index = 0;
  std::string family;
};

MatchedFile MatchFile(const TPrintFont& font) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, font.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Both substitutions must come before the match: they apply the configuration's aliases and fill
  // in the properties left unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) throw std::runtime_error("No font file for the face " + font.family);
  MatchedFile file;
  FcChar8* value = nullptr;
  // The strings belong to match, so they are copied before it is destroyed.
  if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) file.path = reinterpret_cast<char*>(value);
  if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch) file.family = reinterpret_cast<char*>(value);
  FcPatternGetInteger(match, FC_INDEX, 0, &file.index);
  FcPatternDestroy(match);
  return file;
}

}  // namespace

FontFileMeasurer::FontFileMeasurer() { FcInit(); }

// Defined here because faces_ can only be destroyed where Face is a complete type.
FontFileMeasurer::~FontFileMeasurer() = default;

const FontFileMeasurer::Face& FontFileMeasurer::FaceOf(const TPrintFont& font) const {
  // Size, underline and colour stay out of the key, as they do not change the file: bold italic
  // Arial gives "Arial|bi".
  const std::string key = font.family + (font.bold ? "|b" : "|") + (font.italic ? "i" : "");
  auto& slot = faces_[key];
  // A slot left empty by a MatchFile() that threw is tried again on the next call.
  if (slot) return *slot;

  const MatchedFile file = MatchFile(font);
  auto face = std::make_unique<Face>();
  face->family = file.family;
  face->blob = hb_blob_create_from_file(file.path.c_str());
  face->face = hb_face_create(face->blob, static_cast<unsigned>(file.index));
  face->font = hb_font_create(face->face);
  face->unitsPerEm = hb_face_get_upem(face->face);
  const int upem = static_cast<int>(face->unitsPerEm);
  // With the scale set to the em, HarfBuzz reports advances and extents in font units, as
  // UnitsToMm() expects.
  hb_font_set_scale(face->font, upem, upem);
  hb_font_extents_t extents{};
  if (hb_font_get_h_extents(face->font, &extents)) {
    // The descender is negative below the baseline, so subtracting it adds: 900, -300 and a gap of
    // 0 over 1000 units give 1.2.
    face->lineHeightEm =
        static_cast<double>(extents.ascender - extents.descender + extents.line_gap) / face->unitsPerEm;
    face->ascentEm = static_cast<double>(extents.ascender) / face->unitsPerEm;
  }
  slot = std::move(face);
  return *slot;
}

template <class Visit>
void FontFileMeasurer::Shape(const TPrintFont& font, std::string_view text, Visit&& visit) const {
  const Face& face = FaceOf(font);
  hb_buffer_t* buffer = hb_buffer_create();
  // Marks keep their own cluster value at this level instead of merging into their base letter, so
  // the visitor gets byte offsets and MeasureClusters() does the grouping.
  hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
  const int length = static_cast<int>(text.size());
  hb_buffer_add_utf8(buffer, text.data(), length, 0, length);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(face.font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  for (unsigned i = 0; i < count; ++i) {
    visit(static_cast<std::size_t>(infos[i].cluster), UnitsToMm(positions[i].x_advance, face.unitsPerEm, font));
  }
  hb_buffer_destroy(buffer);
}

double FontFileMeasurer::WidthMm(const TPrintFont& font, std::string_view text) const {
  const std::lock_guard lock(mutex_);
  double width = 0;
  Shape(font, text, [&width](std::size_t, double advance) { width += advance; });
  return width;
}

double FontFileMeasurer::LineHeightMm(const TPrintFont& font) const {
  const std::lock_guard lock(mutex_);
  return FaceOf(font).lineHeightEm * PointsToMm(font.size);
}

double FontFileMeasurer::AscentMm(const TPrintFont& font) const {
  const std::lock_guard lock(mutex_);
  return FaceOf(font).ascentEm * PointsToMm(font.size);
}

std::vector<MeasuredCluster> FontFileMeasurer::MeasureClusters(const TPrintFont& font,
                                                               std::string_view text) const {
  std::vector<MeasuredCluster> measured;
  for (const TextSpan& span : PrintClusters(text)) measured.push_back({span, 0});
  if (measured.empty()) return measured;
  const std::lock_guard lock(mutex_);
  std::size_t current = 0;
  Shape(font, text, [&](std::size_t byte, double advance) {
    // Glyphs come in text order; a glyph belongs to the cluster its first
    // character lies in.
    while (current + 1 < measured.size() && byte >= measured[current].span.end) ++current;
    while (current > 0 && byte < measured[current].span.begin) --current;
    // With spans 0 to 3 and 3 to 9, glyphs at bytes 3 and 6 both add to the second span.
    measured[current].widthMm += advance;
  });
  return measured;
}

std::string FontFileMeasurer::InstalledFamily(const TPrintFont& font) const {
  const std::lock_guard lock(mutex_);
  return FaceOf(font).family;
}

}  // namespace report
