#pragma once

#include "brn/zgeo/Point.h"
#include "brn/zwin/opengl/Image.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brn::zwin
{

class FontTableGlyphMetrics;
class FontTableGlyphSubstitution;
class FontTableKern;
class Glyph;
class GlyphRange;
class GraphicContextInterface;
class OpenGLEngine;
class PixArgbLE;
class Typesetter;
class TypescriptMeasure;

// One face at one size, for the thread that made it. Sizes are points at
// 72 dpi, so a point is a pixel; metrics are pixels, y downward.
class Font
{
public:
	class GlyphInfo
	{
	public:
		Image _image;
		zgeo::Point _offset;
	};

	// The masks of one font in one engine, rendered on first use.
	class Glyphs
	{
	public:
		Glyphs(OpenGLEngine& engine, Font const& font) : _engine_ptr(&engine), _font_ptr(&font) {}
		virtual ~Glyphs() = default;

		Image const& get_glyph_mask(zgeo::Point& offset, unsigned gid) const;

	private:
		OpenGLEngine* _engine_ptr;
		Font const* _font_ptr;
		mutable std::map<unsigned, GlyphInfo> _glyphs;
	};

	// Throws std::runtime_error when neither the name nor the fallback face
	// can be opened on this thread.
	Font(std::string const& name, float size);
	virtual ~Font();

	Font(Font const&) = delete;
	Font& operator=(Font const&) = delete;

	long get_thread_id() const { return _thread_id; }
	std::string const& get_name() const { return _name; }
	float get_size() const { return _size; }
	float get_ascent() const { return _ascent; }
	float get_descent() const { return _descent; }
	float get_leading() const { return _leading; }
	unsigned get_units_per_em() const { return _units_per_em; }
	FT_Face get_face() const { return _face; }

	unsigned get_gid(long code_point) const;
	void process_substitution(Typesetter& typesetter, GlyphRange& range) const;
	void process_position(TypescriptMeasure& measure, std::vector<Glyph>& glyphs, unsigned long first, unsigned long last) const;
	void measure(TypescriptMeasure& measure, std::vector<Glyph> const& glyphs, unsigned long first, unsigned long last) const;

	Glyphs const& get_glyphs(GraphicContextInterface& context) const;
	void release(OpenGLEngine& engine);

	void render_glyph(PixArgbLE* buffer, int width, int stride, int height, unsigned gid, zgeo::Point origin) const;
	GlyphInfo& load_glyph(std::map<unsigned, GlyphInfo>& glyphs, OpenGLEngine& engine, unsigned gid) const;

private:
	void init();
	bool open_face(FT_Library lib, std::string const& name);
	void free_all();

	long _thread_id;
	std::string _name;
	float _size;
	FT_Face _face = nullptr;
	unsigned _units_per_em = 0;
	float _ascent = 0;
	float _descent = 0;
	float _leading = 0;
	mutable std::map<OpenGLEngine*, std::unique_ptr<Glyphs>> _glyph_caches;
	// Loading metrics on demand changes only the cache, not the font.
	std::unique_ptr<FontTableGlyphMetrics> _metrics_aptr;
	std::unique_ptr<FontTableKern> _kern_aptr;
	std::unique_ptr<FontTableGlyphSubstitution> _gsub_aptr;
};

}  // namespace brn::zwin
