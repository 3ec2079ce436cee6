#include "SkinPainter.h"

#include "CairoImage.h"

#include "synth/skin/gui_rsc_fnc.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace skin_gen
{

namespace
{

struct Color
{
	double r;
	double g;
	double b;
};

// The palette.
constexpr Color GRAPHITE { 0.17, 0.18, 0.20 };
constexpr Color GRAPHITE_LIGHT { 0.29, 0.31, 0.34 };
constexpr Color GRAPHITE_DARK { 0.09, 0.10, 0.11 };
constexpr Color EDGE_LIGHT { 0.48, 0.50, 0.54 };
constexpr Color EDGE_DARK { 0.04, 0.04, 0.05 };
constexpr Color ACCENT { 0.91, 0.55, 0.18 };
constexpr Color ACCENT_DARK { 0.45, 0.27, 0.10 };
constexpr Color LED { 0.32, 0.90, 0.38 };
constexpr Color LED_OFF { 0.12, 0.20, 0.13 };
constexpr Color TEXT { 0.84, 0.86, 0.88 };
constexpr Color DISPLAY { 0.72, 0.76, 0.65 };
// The browser's lists: as light as paper, so that even their grey entries read.
constexpr Color PAPER { 0.95, 0.95, 0.92 };
constexpr Color IVORY { 0.92, 0.90, 0.85 };
constexpr Color IVORY_SHADE { 0.76, 0.74, 0.69 };

constexpr double PI = 3.14159265358979323846;
constexpr double MIN_LABEL_PX = 9;
constexpr double CAPTION_PX = 8;

struct Rect
{
	double x;
	double y;
	double w;
	double h;
};

Color mix(Color a, Color b, double t)
{
	return Color { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t };
}

void set(cairo_t* cr, Color c, double alpha = 1)
{
	cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void round_rect(cairo_t* cr, Rect r, double radius)
{
	radius = std::max(0.0, std::min(radius, std::min(r.w, r.h) / 2));
	cairo_new_sub_path(cr);
	cairo_arc(cr, r.x + r.w - radius, r.y + radius, radius, -PI / 2, 0);
	cairo_arc(cr, r.x + r.w - radius, r.y + r.h - radius, radius, 0, PI / 2);
	cairo_arc(cr, r.x + radius, r.y + r.h - radius, radius, PI / 2, PI);
	cairo_arc(cr, r.x + radius, r.y + radius, radius, PI, 3 * PI / 2);
	cairo_close_path(cr);
}

// Light from the top left: a gradient over the face and a 1-pixel bevel,
// light on the top and left edges, dark on the others; sunk swaps them.
void bevel_box(cairo_t* cr, Rect r, Color face, bool sunk, double radius = 1.5)
{
	cairo_pattern_t* const pat = cairo_pattern_create_linear(r.x, r.y, r.x + r.w * 0.3, r.y + r.h);
	Color const top = sunk ? mix(face, GRAPHITE_DARK, 0.45) : mix(face, EDGE_LIGHT, 0.35);
	Color const bottom = sunk ? mix(face, EDGE_LIGHT, 0.1) : mix(face, GRAPHITE_DARK, 0.4);
	cairo_pattern_add_color_stop_rgb(pat, 0, top.r, top.g, top.b);
	cairo_pattern_add_color_stop_rgb(pat, 1, bottom.r, bottom.g, bottom.b);
	round_rect(cr, r, radius);
	cairo_set_source(cr, pat);
	cairo_fill(cr);
	cairo_pattern_destroy(pat);
	if (r.w < 3 || r.h < 3)
	{
		return;
	}
	cairo_set_line_width(cr, 1);
	cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
	set(cr, sunk ? EDGE_DARK : EDGE_LIGHT, 0.9);
	cairo_move_to(cr, r.x + 0.5, r.y + r.h - radius);
	cairo_line_to(cr, r.x + 0.5, r.y + 0.5);
	cairo_line_to(cr, r.x + r.w - radius, r.y + 0.5);
	cairo_stroke(cr);
	set(cr, sunk ? EDGE_LIGHT : EDGE_DARK, sunk ? 0.5 : 0.9);
	cairo_move_to(cr, r.x + r.w - 0.5, r.y + radius);
	cairo_line_to(cr, r.x + r.w - 0.5, r.y + r.h - 0.5);
	cairo_line_to(cr, r.x + radius, r.y + r.h - 0.5);
	cairo_stroke(cr);
}

// A recessed screen that text is read from: one flat face, so that the
// text's contrast holds over the whole area, inside sunk edges.
void screen_box(cairo_t* cr, Rect r, Color face)
{
	round_rect(cr, r, 2);
	set(cr, face);
	cairo_fill(cr);
	if (r.w < 3 || r.h < 3)
	{
		return;
	}
	cairo_set_line_width(cr, 1);
	set(cr, EDGE_DARK, 0.9);
	cairo_move_to(cr, r.x + 0.5, r.y + r.h - 2);
	cairo_line_to(cr, r.x + 0.5, r.y + 0.5);
	cairo_line_to(cr, r.x + r.w - 2, r.y + 0.5);
	cairo_stroke(cr);
	set(cr, EDGE_LIGHT, 0.5);
	cairo_move_to(cr, r.x + r.w - 0.5, r.y + 2);
	cairo_line_to(cr, r.x + r.w - 0.5, r.y + r.h - 0.5);
	cairo_line_to(cr, r.x + 2, r.y + r.h - 0.5);
	cairo_stroke(cr);
}

// A round lamp: dark glass, lit by level (0 to 1) with a glow that fills
// up to glow_r.
void lamp(cairo_t* cr, double cx, double cy, double r, double glow_r, Color lit, double level)
{
	if (level > 0 && glow_r > r)
	{
		cairo_pattern_t* const glow = cairo_pattern_create_radial(cx, cy, r * 0.5, cx, cy, glow_r);
		cairo_pattern_add_color_stop_rgba(glow, 0, lit.r, lit.g, lit.b, 0.55 * level);
		cairo_pattern_add_color_stop_rgba(glow, 1, lit.r, lit.g, lit.b, 0);
		cairo_arc(cr, cx, cy, glow_r, 0, 2 * PI);
		cairo_set_source(cr, glow);
		cairo_fill(cr);
		cairo_pattern_destroy(glow);
	}
	Color const off = mix(lit, GRAPHITE_DARK, 0.78);
	Color const body = mix(off, lit, level);
	cairo_pattern_t* const pat = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.1, cx, cy, r);
	Color const hi = mix(body, Color { 1, 1, 1 }, 0.15 + 0.45 * level);
	cairo_pattern_add_color_stop_rgb(pat, 0, hi.r, hi.g, hi.b);
	cairo_pattern_add_color_stop_rgb(pat, 1, body.r, body.g, body.b);
	cairo_arc(cr, cx, cy, r, 0, 2 * PI);
	cairo_set_source(cr, pat);
	cairo_fill_preserve(cr);
	cairo_pattern_destroy(pat);
	cairo_set_line_width(cr, 1);
	set(cr, EDGE_DARK, 0.8);
	cairo_stroke(cr);
}

// A point at angle turns (0 pointing right, counter-clockwise) and radius.
void polar(double cx, double cy, double turns, double radius, double& x, double& y)
{
	x = cx + std::cos(2 * PI * turns) * radius;
	y = cy - std::sin(2 * PI * turns) * radius;
}

// "A;B;C": one text per number, counted from 1.
std::string expand_label(char const* label, int number)
{
	std::string txt = label;
	if (txt.find(';') != std::string::npos)
	{
		std::size_t from = 0;
		for (int k = 1; k < number && from != std::string::npos; ++k)
		{
			from = txt.find(';', from);
			from = (from == std::string::npos) ? from : from + 1;
		}
		if (from == std::string::npos)
		{
			throw std::runtime_error("No text for number " + std::to_string(number) + " in the label " + label);
		}
		return txt.substr(from, txt.find(';', from) - from);
	}
	std::size_t const bar = txt.find('|');
	if (bar != std::string::npos)
	{
		if (number <= 1)
		{
			return txt.substr(0, bar);
		}
		txt.erase(0, bar + 1);
		--number;
	}
	std::size_t const pos = txt.find('#');
	if (pos != std::string::npos)
	{
		txt.replace(pos, 1, std::to_string(number));
	}
	return txt;
}

class Canvas
{
public:
	Canvas(PicPlan const& p, Edition const& ed, LabelFace const& face, LabelFace const& bold,
	       LabelFace const& narrow, LabelFace const& narrow_bold)
	:	_p(p), _ed(ed), _face(face), _bold(bold), _narrow(narrow), _narrow_bold(narrow_bold), _g(*p.geom)
	,	_w(p.size.w), _h(p.size.h)
	,	_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.size.w, p.size.h))
	,	_cr(cairo_create(_surface))
	{
	}
	~Canvas()
	{
		cairo_destroy(_cr);
		cairo_surface_destroy(_surface);
	}
	Canvas(Canvas const&) = delete;
	Canvas& operator=(Canvas const&) = delete;

	apic_writer::RgbaImage draw()
	{
		switch (_p.style)
		{
		case Style::KNOB:       knob(); break;
		case Style::FADER:      fader(); break;
		case Style::WHEEL:      wheel(); break;
		case Style::SWITCH:     switch_pic(); break;
		case Style::BUTTON:
		case Style::LIT_BUTTON: button(); break;
		case Style::KEY:        key(); break;
		case Style::FLIPFLOP:   flipflop(); break;
		case Style::LED:        led(); break;
		case Style::LAYER:      layer(); break;
		case Style::MASK:       mask(); break;
		case Style::VU_LED:     vu_led(); break;
		case Style::NEEDLE:     needle(); break;
		case Style::RAIL:       rail(); break;
		case Style::SCROLL:
		case Style::SPIN:       arrows(); break;
		case Style::TEXT_BOX:   text_box(); break;
		case Style::MARKER:     marker(); break;
		case Style::TREE:       tree(); break;
		case Style::SCOPE:      scope(); break;
		case Style::BACKGROUND: background(); break;
		}
		return rgba_from_surface(_surface);
	}

private:
	// The hot point as a pixel centre, kept inside the picture.
	double hot_cx() const { return std::clamp(_p.hot_x, 0, _w - 1) + 0.5; }
	double hot_cy() const { return std::clamp(_p.hot_y, 0, _h - 1) + 0.5; }
	// Distance from the hot point to the nearest edge.
	double hot_room() const
	{
		double const cx = hot_cx();
		double const cy = hot_cy();
		return std::max(0.5, std::min(std::min(cx, _w - cx), std::min(cy, _h - cy)));
	}
	double level() const
	{
		return (_p.nbr_frames > 1) ? double(_p.frame) / (_p.nbr_frames - 1) : 1.0;
	}
	Rect whole(double inset = 0) const
	{
		return Rect { inset, inset, _w - 2 * inset, _h - 2 * inset };
	}
	// A rectangle of the family's main size centred on the hot point, kept
	// inside the picture.
	Rect element_at_hot() const
	{
		double const ew = std::min<double>(_g.w, _w);
		double const eh = std::min<double>(_g.h, _h);
		double const x = std::clamp(hot_cx() - ew / 2, 0.0, _w - ew);
		double const y = std::clamp(hot_cy() - eh / 2, 0.0, _h - eh);
		return Rect { std::round(x), std::round(y), ew, eh };
	}
	int label_number() const
	{
		if (_p.frame >= 0 && _p.nbr_frames > 1 && _p.geom->nbr_families <= 1)
		{
			return _p.frame + 1;
		}
		std::string first_family;
		std::string role;
		int first_nbr = 0;
		split_name(std::string(_g.name) + "_0", first_family, role, first_nbr);
		return _p.family_nbr - first_nbr + 1;
	}

	// Centred text; false when it does not fit at the smallest label size
	// in the bold, plain or narrow face, nor one pixel smaller in the narrow
	// face (the compact editor's smallest keys).
	bool label(std::string const& txt, Rect r, Color c, double px = MIN_LABEL_PX, bool bold = true)
	{
		if (txt.empty() || r.h < px)
		{
			return false;
		}
		return show_fitting(bold ? _bold : _face, txt, r, c, px) || show_fitting(_face, txt, r, c, px)
			|| show_fitting(_narrow, txt, r, c, px) || show_fitting(_narrow, txt, r, c, px - 1);
	}

	// Lines split at '\n', each centred, the block centred in r.
	bool show_fitting(LabelFace const& face, std::string const& txt, Rect r, Color c, double px)
	{
		face.use(_cr, px);
		std::vector<std::string> lines;
		for (std::size_t from = 0; from <= txt.size();)
		{
			std::size_t const nl = std::min(txt.find('\n', from), txt.size());
			lines.push_back(txt.substr(from, nl - from));
			from = nl + 1;
		}
		cairo_font_extents_t fe;
		cairo_font_extents(_cr, &fe);
		// Capitals need no room for descenders between the lines.
		double const line_h = std::ceil(fe.ascent);
		double const block_h = (lines.size() == 1) ? fe.ascent + fe.descent : line_h * double(lines.size());
		if (block_h > r.h + 1)
		{
			return false;
		}
		std::vector<double> adv;
		for (std::string const& l : lines)
		{
			cairo_text_extents_t ext;
			cairo_text_extents(_cr, l.c_str(), &ext);
			if (ext.x_advance > r.w - 2)
			{
				return false;
			}
			adv.push_back(ext.x_advance);
		}
		set(_cr, c);
		double const top = (lines.size() == 1) ? std::round(r.y + (r.h - block_h) / 2 + fe.ascent)
		                                       : std::round(r.y + (r.h - block_h) / 2) + line_h;
		for (std::size_t k = 0; k < lines.size(); ++k)
		{
			cairo_move_to(_cr, std::round(r.x + (r.w - adv [k]) / 2), top + line_h * double(k));
			cairo_show_text(_cr, lines [k].c_str());
		}
		return true;
	}

	// Along a tall, narrow face, reading upwards.
	bool label_upright(std::string const& txt, Rect r, Color c)
	{
		cairo_save(_cr);
		cairo_translate(_cr, r.x, r.y + r.h);
		cairo_rotate(_cr, -PI / 2);
		bool const done = label(txt, Rect { 0, 0, r.h, r.w }, c);
		cairo_restore(_cr);
		return done;
	}

	// Where text cannot go, a notch along the bottom tells frames apart.
	void index_mark(Rect r, Color c)
	{
		if (_p.nbr_frames < 2)
		{
			return;
		}
		double const t = double(_p.frame + 1) / (_p.nbr_frames + 1);
		double const x = std::floor(r.x + 1 + t * std::max(r.w - 3, 1.0));
		set(_cr, c, 0.9);
		cairo_rectangle(_cr, x, r.y + r.h - 2, 1, 1);
		cairo_fill(_cr);
	}

	void knob()
	{
		std::string const& role = _p.role;
		double const cx = hot_cx();
		double const cy = hot_cy();
		double const room = hot_room();
		if (role == "p")
		{
			// An auxiliary width keeps the scale inside the knob's group.
			double const cap = (_g.aux_w > 0) ? _g.aux_w / 2.0 : room;
			knob_scale(cx, cy, std::min(room, cap) - 0.5);
		}
		else if (role == "h")
		{
			cairo_pattern_t* const pat = cairo_pattern_create_radial(cx, cy, room * 0.55, cx, cy, room);
			cairo_pattern_add_color_stop_rgba(pat, 0, ACCENT.r, ACCENT.g, ACCENT.b, 0);
			cairo_pattern_add_color_stop_rgba(pat, 0.7, ACCENT.r, ACCENT.g, ACCENT.b, 0.45);
			cairo_pattern_add_color_stop_rgba(pat, 1, ACCENT.r, ACCENT.g, ACCENT.b, 0);
			cairo_arc(_cr, cx, cy, room, 0, 2 * PI);
			cairo_set_source(_cr, pat);
			cairo_fill(_cr);
			cairo_pattern_destroy(pat);
		}
		else if (role == "s")
		{
			cairo_set_line_width(_cr, 1.5);
			set(_cr, ACCENT);
			cairo_arc(_cr, cx, cy, std::max(room - 1, 1.0), 0, 2 * PI);
			cairo_stroke(_cr);
		}
		else if ((role == "spn" || role == "sps") && knob_turn() != nullptr)
		{
			spot_pointer(role == "sps");
		}
		else if (role == "spn")
		{
			lamp(_cr, cx, cy, std::max(room - 0.3, 0.8), 0, ACCENT, 1);
		}
		else if (role == "sps")
		{
			set(_cr, EDGE_DARK, 0.55);
			cairo_arc(_cr, cx, cy, std::max(room - 0.3, 0.8), 0, 2 * PI);
			cairo_fill(_cr);
		}
		else if (role == "a")
		{
			set(_cr, ACCENT);
			cairo_move_to(_cr, 0.5, _h * 0.2);
			cairo_line_to(_cr, _w - 0.5, _h * 0.5);
			cairo_line_to(_cr, 0.5, _h * 0.8);
			cairo_close_path(_cr);
			cairo_fill(_cr);
		}
		else if (role == "top" || role == "o")
		{
			knob_body(cx, cy, room * 0.8, false);
		}
		else
		{
			double const r = knob_body_radius(Size { _w, _h }, _p.hot_x, _p.hot_y);
			knob_body(cx, cy, r, true);
			JxvKnobSkin const* const turn = knob_turn();
			if (turn != nullptr && (_p.frame >= 0 || role.empty()))
			{
				// Each frame at the angle the knob shows it at. A strip shorter
				// than a turn repeats: its body has the strip's symmetry, and the
				// spot alone shows the value.
				double const a = turn->frame_base
					+ std::max(_p.frame, 0) * double(turn->frame_per) / std::max(_p.nbr_frames, 1);
				int const nbr_folds = int(std::lround(1.0 / std::max(std::abs(double(turn->frame_per)), 1e-3)));
				if (nbr_folds > 1)
				{
					knob_grips(cx, cy, r, a, nbr_folds);
				}
				else if (!has_spot())
				{
					knob_pointer(cx, cy, r, a);
				}
			}
			else if (_p.frame >= 0 || (_p.geom->angle_range != 0 && role.empty() && !has_spot()))
			{
				double const t = (_p.nbr_frames > 1) ? double(_p.frame) / (_p.nbr_frames - 1) : 0.5;
				knob_pointer(cx, cy, r, _g.angle_start + _g.angle_range * t);
			}
		}
	}

	JxvKnobSkin const* knob_turn() const
	{
		return gui_rsc_find_knob_skin(_ed.knob_arr, _ed.nbr_knob, _p.family.c_str());
	}

	// Notches around the rim, nbr of them a turn, the first at turns.
	void knob_grips(double cx, double cy, double r, double turns, int nbr)
	{
		cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
		double const width = std::clamp(r / 6, 1.0, 2.5);
		for (int k = 0; k < nbr; ++k)
		{
			double const t = turns + double(k) / nbr;
			cairo_set_line_width(_cr, width);
			set(_cr, EDGE_DARK, 0.7);
			radial(cx, cy, t, r * 0.66, r * 0.9);
			cairo_stroke(_cr);
			// The lit side of the notch, towards the light at the top left.
			set(_cr, EDGE_LIGHT, 0.35);
			radial(cx - 0.5, cy - 0.5, t, r * 0.66, r * 0.9);
			cairo_set_line_width(_cr, width * 0.5);
			cairo_stroke(_cr);
		}
	}

	// A segment along the ray at turns, from radius r0 to r1.
	void radial(double cx, double cy, double turns, double r0, double r1)
	{
		double x0 = 0;
		double y0 = 0;
		double x1 = 0;
		double y1 = 0;
		polar(cx, cy, turns, r0, x0, y0);
		polar(cx, cy, turns, r1, x1, y1);
		cairo_move_to(_cr, x0, y0);
		cairo_line_to(_cr, x1, y1);
	}

	// A pointer drawn at angle 0 (to the right) from the hot point to the
	// picture's far edge, tapering to the tip, with a short tail behind the
	// hot point when it lies inside the picture. The knob turns it to its
	// value; its shadow is the same shape, dark.
	void spot_pointer(bool shadow)
	{
		double const cy = hot_cy();
		double const tip_x = _w - 0.5;
		double const len = tip_x - 0.5;
		double const base = std::min(_h / 2.0 - 0.2, std::max(1.2, len * 0.09));
		double const tip = std::max(0.8, base * 0.55);
		double const hot_x = std::clamp(double(_p.hot_x) + 0.5, 0.5, tip_x);
		cairo_move_to(_cr, 0.5, cy - base * 0.7);
		cairo_line_to(_cr, hot_x, cy - base);
		cairo_line_to(_cr, tip_x, cy - tip);
		cairo_line_to(_cr, tip_x, cy + tip);
		cairo_line_to(_cr, hot_x, cy + base);
		cairo_line_to(_cr, 0.5, cy + base * 0.7);
		cairo_close_path(_cr);
		if (shadow)
		{
			set(_cr, EDGE_DARK, 0.55);
			cairo_fill(_cr);
			return;
		}
		set(_cr, ACCENT);
		cairo_fill_preserve(_cr);
		cairo_set_line_width(_cr, 0.6);
		set(_cr, ACCENT_DARK, 0.9);
		cairo_stroke(_cr);
	}

	// Knobs whose position shows by a rotating spot have plain bodies.
	bool has_spot() const
	{
		std::string const spot = _p.family + "_spn";
		for (int i = 0; i < _ed.nbr_pic; ++i)
		{
			if (spot == _ed.pic_arr [i].name)
			{
				return true;
			}
		}
		return false;
	}

	void knob_body(double cx, double cy, double r, bool shadow)
	{
		if (shadow)
		{
			set(_cr, EDGE_DARK, 0.45);
			cairo_arc(_cr, cx + 0.6, cy + 1, r, 0, 2 * PI);
			cairo_fill(_cr);
		}
		cairo_pattern_t* const pat = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.45, r * 0.05, cx, cy, r * 1.05);
		cairo_pattern_add_color_stop_rgb(pat, 0, EDGE_LIGHT.r, EDGE_LIGHT.g, EDGE_LIGHT.b);
		cairo_pattern_add_color_stop_rgb(pat, 0.55, GRAPHITE_LIGHT.r, GRAPHITE_LIGHT.g, GRAPHITE_LIGHT.b);
		cairo_pattern_add_color_stop_rgb(pat, 1, GRAPHITE.r, GRAPHITE.g, GRAPHITE.b);
		cairo_arc(_cr, cx, cy, r, 0, 2 * PI);
		cairo_set_source(_cr, pat);
		cairo_fill(_cr);
		cairo_pattern_destroy(pat);
		cairo_set_line_width(_cr, 1);
		set(_cr, EDGE_LIGHT, 0.8);
		cairo_arc(_cr, cx, cy, std::max(r - 0.5, 0.5), 0.75 * PI, 1.75 * PI);
		cairo_stroke(_cr);
		set(_cr, EDGE_DARK, 0.9);
		cairo_arc(_cr, cx, cy, std::max(r - 0.5, 0.5), 1.75 * PI, 2.75 * PI);
		cairo_stroke(_cr);
	}

	void knob_pointer(double cx, double cy, double r, double turns)
	{
		cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
		cairo_set_line_width(_cr, std::max(1.5, r / 7));
		set(_cr, ACCENT);
		radial(cx, cy, turns, r * 0.3, r * 0.86);
		cairo_stroke(_cr);
	}

	void knob_scale(double cx, double cy, double r)
	{
		double const r_in = r - std::max(2.0, r * 0.16);
		int const nbr_ticks = (_g.scale_ticks > 1) ? _g.scale_ticks : 11;
		cairo_set_line_cap(_cr, CAIRO_LINE_CAP_BUTT);
		for (int k = 0; k < nbr_ticks; ++k)
		{
			double const t = _g.angle_start + _g.angle_range * k / (nbr_ticks - 1);
			double x0 = 0;
			double y0 = 0;
			double x1 = 0;
			double y1 = 0;
			bool const end = (k == 0 || k == nbr_ticks - 1);
			polar(cx, cy, t, end ? r_in - 1 : r_in, x0, y0);
			polar(cx, cy, t, r, x1, y1);
			cairo_set_line_width(_cr, end ? 1.5 : 1);
			set(_cr, end ? ACCENT : TEXT, end ? 1 : 0.75);
			cairo_move_to(_cr, x0, y0);
			cairo_line_to(_cr, x1, y1);
			cairo_stroke(_cr);
		}
	}

	void fader()
	{
		std::string const& role = _p.role;
		bool const vertical = (_p.box != nullptr)
			? (_p.box->bottom - _p.box->top) > (_p.box->right - _p.box->left) : _h >= _w;
		if (role == "p")
		{
			Rect slot = vertical ? Rect { std::floor(_w / 2.0) - 1.5, 1, 3, _h - 2.0 }
			                     : Rect { 1, std::floor(_h / 2.0) - 1.5, _w - 2.0, 3 };
			bevel_box(_cr, slot, GRAPHITE_DARK, true, 1);
			int const nbr_ticks = 9;
			set(_cr, TEXT, 0.5);
			for (int k = 0; k < nbr_ticks; ++k)
			{
				double const t = double(k) / (nbr_ticks - 1);
				if (vertical)
				{
					cairo_rectangle(_cr, 0, std::round(1 + t * (_h - 3)), 2, 1);
				}
				else
				{
					cairo_rectangle(_cr, std::round(1 + t * (_w - 3)), 0, 1, 2);
				}
			}
			cairo_fill(_cr);
			return;
		}
		Rect const cap = element_at_hot();
		if (role == "h")
		{
			cairo_set_line_width(_cr, 2);
			set(_cr, ACCENT, 0.45);
			round_rect(_cr, Rect { cap.x + 1, cap.y + 1, cap.w - 2, cap.h - 2 }, 2);
			cairo_stroke(_cr);
			return;
		}
		if (role == "s")
		{
			cairo_set_line_width(_cr, 1);
			set(_cr, ACCENT);
			round_rect(_cr, Rect { cap.x + 0.5, cap.y + 0.5, cap.w - 1, cap.h - 1 }, 1.5);
			cairo_stroke(_cr);
			return;
		}
		bevel_box(_cr, cap, GRAPHITE_LIGHT, false, 1.5);
		set(_cr, ACCENT);
		if (vertical)
		{
			cairo_rectangle(_cr, cap.x + 2, cap.y + std::floor(cap.h / 2), cap.w - 4, 1);
		}
		else
		{
			cairo_rectangle(_cr, cap.x + std::floor(cap.w / 2), cap.y + 2, 1, cap.h - 4);
		}
		cairo_fill(_cr);
	}

	// A thumb wheel seen from the front: its ridges run on as it turns.
	void wheel()
	{
		std::string const& role = _p.role;
		if (role == "p")
		{
			cairo_set_line_width(_cr, 1);
			set(_cr, EDGE_DARK, 0.9);
			cairo_rectangle(_cr, 0.5, 0.5, _w - 1, _h - 1);
			cairo_stroke(_cr);
			set(_cr, EDGE_LIGHT, 0.6);
			cairo_move_to(_cr, _w - 0.5, 1);
			cairo_line_to(_cr, _w - 0.5, _h - 0.5);
			cairo_line_to(_cr, 1, _h - 0.5);
			cairo_stroke(_cr);
			return;
		}
		if (role == "o")
		{
			double const y = hot_cy() + 1;
			bevel_box(_cr, Rect { 1, std::round(y), _w - 2.0, 4 }, ACCENT, false, 1);
			return;
		}
		Rect const body = whole();
		cairo_pattern_t* const pat = cairo_pattern_create_linear(0, 0, 0, _h);
		cairo_pattern_add_color_stop_rgb(pat, 0, GRAPHITE_DARK.r, GRAPHITE_DARK.g, GRAPHITE_DARK.b);
		cairo_pattern_add_color_stop_rgb(pat, 0.4, GRAPHITE_LIGHT.r, GRAPHITE_LIGHT.g, GRAPHITE_LIGHT.b);
		cairo_pattern_add_color_stop_rgb(pat, 1, GRAPHITE_DARK.r, GRAPHITE_DARK.g, GRAPHITE_DARK.b);
		round_rect(_cr, body, 2);
		cairo_set_source(_cr, pat);
		cairo_fill(_cr);
		cairo_pattern_destroy(pat);
		double const step = 6;
		double const phase = step * _p.frame / std::max(_p.nbr_frames, 1);
		cairo_set_line_width(_cr, 1);
		for (double y = phase; y < _h; y += step)
		{
			// Ridges crowd towards the wheel's rims.
			double const u = (y / _h) * 2 - 1;
			double const yy = _h / 2.0 + std::sin(u * PI / 2) * (_h / 2.0 - 1);
			set(_cr, EDGE_DARK, 0.8);
			cairo_move_to(_cr, 1, std::floor(yy) + 0.5);
			cairo_line_to(_cr, _w - 1, std::floor(yy) + 0.5);
			cairo_stroke(_cr);
			set(_cr, EDGE_LIGHT, 0.35 * (1 - std::abs(u)));
			cairo_move_to(_cr, 1, std::floor(yy) + 1.5);
			cairo_line_to(_cr, _w - 1, std::floor(yy) + 1.5);
			cairo_stroke(_cr);
		}
	}

	void switch_pic()
	{
		if (_p.frame < 0)
		{
			// The graduation: a recessed slot with one dot per position, no
			// taller than the family's auxiliary height where one is given.
			bool const vertical = _h > _w;
			double const w = (_g.aux_w > 0) ? std::min<double>(_g.aux_w, _w) : _w;
			double const h = (_g.aux_h > 0) ? std::min<double>(_g.aux_h, _h) : _h;
			bevel_box(_cr, Rect { 0, 0, w, h }, GRAPHITE_DARK, true, 2);
			if (*_g.label != '\0')
			{
				switch_marks(Rect { 0, 0, w, h });
				return;
			}
			int const n = std::max(_p.nbr_frames, 2);
			set(_cr, TEXT, 0.6);
			for (int k = 0; k < n; ++k)
			{
				double const t = (k + 0.5) / n;
				double const x = vertical ? w / 2.0 : t * w;
				double const y = vertical ? t * h : h / 2.0;
				cairo_rectangle(_cr, std::floor(x), std::floor(y), 1, 1);
			}
			cairo_fill(_cr);
			return;
		}
		// A position picture that spans the switch's box still shows only
		// its own indicator, at the box's corner.
		Rect const r { 0, 0, double(std::min(_g.w, _w)), double(std::min(_g.h, _h)) };
		bevel_box(_cr, r, ACCENT, false, 1.5);
		bool const marked = (*_g.label != '\0');
		if (marked)
		{
			// A flat face inside the bevel: the mark reads alike over all of it.
			set(_cr, ACCENT);
			cairo_rectangle(_cr, r.x + 1, r.y + 1, r.w - 2, r.h - 2);
			cairo_fill(_cr);
		}
		std::string const txt = marked ? expand_label(_g.label, _p.frame + 1) : std::to_string(_p.frame + 1);
		if (!mark(txt, r, GRAPHITE_DARK))
		{
			index_mark(r, GRAPHITE_DARK);
		}
	}

	// A switch's position mark, as small as need be to stay off the bevel.
	bool mark(std::string const& txt, Rect r, Color c)
	{
		return label(txt, r, c) || show_fitting(_narrow, txt, r, c, CAPTION_PX);
	}

	// The graduation of a switch whose positions are named: each name in
	// its position's place, where the face of another position lies.
	void switch_marks(Rect slot)
	{
		bool const vertical = slot.h > slot.w;
		int const n = std::max(_p.nbr_frames, 2);
		double const step = (vertical ? slot.h + 1 : slot.w + 1) / n;
		for (int k = 0; k < n; ++k)
		{
			Rect const r = vertical ? Rect { 0, std::round(k * step), slot.w, double(std::min(_g.h, _h)) }
			                        : Rect { std::round(k * step), 0, double(std::min(_g.w, _w)), slot.h };
			mark(expand_label(_g.label, k + 1), r, TEXT);
		}
	}

	void button()
	{
		if (_p.frame < 0)
		{
			// Graduation around the button.
			cairo_set_line_width(_cr, 1);
			set(_cr, TEXT, 0.5);
			round_rect(_cr, Rect { 0.5, 0.5, _w - 1.0, _h - 1.0 }, 3);
			cairo_stroke(_cr);
			return;
		}
		int const f = _p.frame;
		bool const pressed = (f % 2) == 1;
		bool const lit = f >= 2 || _p.style == Style::LIT_BUTTON;
		// A face narrower than its hit box leaves the rest of the box to
		// the next button along; the faces of a row of families shared by
		// many controls keep a pixel free below, so that what lies under
		// them stays clear.
		int const free_below = (_g.nbr_families > 1 && _h > 2) ? 1 : 0;
		bool const at_box = _g.face_at_box && _p.box != nullptr;
		int const x0 = (at_box ? _p.box->left + _p.hot_x : 0) + _g.face_x;
		int const y0 = (at_box ? _p.box->top + _p.hot_y : 0) + _g.face_y;
		Rect const r { double(x0), double(y0), double(std::min(_g.w, _w - x0)),
		               double(std::min(_g.h, _h - free_below - y0)) };
		// A lit face pressed darkens as an unlit one does.
		Color const lit_face = pressed ? mix(ACCENT, GRAPHITE_DARK, 0.3) : ACCENT;
		bevel_box(_cr, r, lit ? lit_face : (pressed ? GRAPHITE : GRAPHITE_LIGHT), pressed, 2);
		// A key without a label shows a lamp; on one with a label the lamp
		// would touch the letters.
		if (lit && r.w > 4 && r.h > 4 && *_g.label == '\0')
		{
			lamp(_cr, r.x + r.w - 3.5, r.y + 3.5, 1.2, 0, LED, 1);
		}
		Rect const text_r { r.x, r.y + (pressed ? 1 : 0), r.w, r.h };
		std::string const txt = expand_label(_g.label, label_number());
		Color const ink = lit ? GRAPHITE_DARK : TEXT;
		bool const done = label(txt, text_r, ink) || (r.h > 2 * r.w && label_upright(txt, text_r, ink));
		if (!done && _p.nbr_frames > 2)
		{
			index_mark(text_r, lit ? GRAPHITE_DARK : TEXT);
		}
	}

	void key()
	{
		int look = 0;
		bool black = false;
		_ed.key_look(_p.family_nbr, look, black);
		bool const pressed = (_p.frame == 1);
		Rect const r = whole();
		if (look == 2)
		{
			// The LED overlay: drawn over a zone key with the LED level as opacity.
			cairo_pattern_t* const pat = cairo_pattern_create_linear(0, 0, 0, _h);
			cairo_pattern_add_color_stop_rgba(pat, 0, LED.r, LED.g, LED.b, 0);
			cairo_pattern_add_color_stop_rgba(pat, 1, LED.r, LED.g, LED.b, pressed ? 0.75 : 0.55);
			round_rect(_cr, Rect { r.x + 1, r.y, r.w - 2, r.h - 1 }, 1.5);
			cairo_set_source(_cr, pat);
			cairo_fill(_cr);
			cairo_pattern_destroy(pat);
			return;
		}
		bool const zone = (look == 1);
		if (black)
		{
			Color const top = pressed ? GRAPHITE : GRAPHITE_DARK;
			bevel_box(_cr, Rect { r.x, r.y - 2, r.w, r.h + 2 }, top, pressed, 1.5);
			set(_cr, EDGE_LIGHT, pressed ? 0.25 : 0.45);
			cairo_rectangle(_cr, r.x + 2, r.y + r.h - (pressed ? 3 : 5), r.w - 4, 1);
			cairo_fill(_cr);
			if (zone)
			{
				set(_cr, ACCENT);
				cairo_rectangle(_cr, r.x + 1, r.y, r.w - 2, 1);
				cairo_fill(_cr);
			}
			return;
		}
		Color const face = zone ? mix(IVORY, ACCENT, 0.3) : IVORY;
		Color const shade = zone ? mix(IVORY_SHADE, ACCENT, 0.3) : IVORY_SHADE;
		cairo_pattern_t* const pat = cairo_pattern_create_linear(0, 0, 0, _h);
		Color const a = pressed ? shade : face;
		Color const b = pressed ? mix(shade, GRAPHITE, 0.15) : shade;
		cairo_pattern_add_color_stop_rgb(pat, 0, a.r, a.g, a.b);
		cairo_pattern_add_color_stop_rgb(pat, 1, b.r, b.g, b.b);
		round_rect(_cr, Rect { r.x, r.y - 3, r.w - 1, r.h + 3 }, 2);
		cairo_set_source(_cr, pat);
		cairo_fill(_cr);
		cairo_pattern_destroy(pat);
		// The gap to the next key and a shadow under the black keys.
		set(_cr, GRAPHITE_DARK, 0.8);
		cairo_rectangle(_cr, r.w - 1, 0, 1, _h);
		cairo_fill(_cr);
		if (pressed)
		{
			set(_cr, GRAPHITE_DARK, 0.25);
			cairo_rectangle(_cr, 0, 0, r.w - 1, 2);
			cairo_fill(_cr);
		}
	}

	void flipflop()
	{
		double const lvl = level();
		if (_w >= 24 && _h >= 10)
		{
			bool const on = lvl >= 0.5;
			Rect const r { 0, 0, double(_w), double(std::min(_g.h, _h)) };
			bevel_box(_cr, r, on ? GRAPHITE : GRAPHITE_LIGHT, on, 2);
			double const lr = std::min(3.0, (r.h - 4) / 2);
			lamp(_cr, 4 + lr, r.h / 2.0, lr, lr + 2, LED, lvl);
			label(_g.label, Rect { 4 + 2 * lr + 1, on ? 1.0 : 0.0, r.w - 2 * lr - 6, r.h }, TEXT);
			return;
		}
		// A small lamp in a bezel, whatever the control's reference point,
		// no taller than the family's height: a column of them stays apart.
		double const cx = std::min<double>(_g.w, _w) / 2.0;
		double const cy = std::min<double>(_g.h, _h) / 2.0;
		double const room = std::max(1.5, std::min(cx, cy));
		bevel_box(_cr, Rect { 0, 0, 2 * cx, 2 * cy }, GRAPHITE_DARK, true, room);
		if (*_g.label != '\0' && cy > 2 * cx)
		{
			// A tall bezel names its button below the lamp, reading upwards,
			// clear of the lamp's glow.
			double const lr = std::max(cx - 4, 1.0);
			double const lamp_y = lr + 2.5;
			lamp(_cr, cx, lamp_y, lr, lr + 1, LED, lvl);
			double const top = std::ceil(lamp_y + lr + 0.5);
			// Letters end a pixel short of the bezel's rim; along them, the
			// pixel that centring keeps free either side is given back.
			Rect const text_r { 1, top, 2 * cx - 2, 2 * cy - top - 2 };
			Rect const along { -1, 0, text_r.h + 2, text_r.w };
			cairo_save(_cr);
			cairo_translate(_cr, text_r.x, text_r.y + text_r.h);
			cairo_rotate(_cr, -PI / 2);
			bool const done = show_fitting(_narrow_bold, _g.label, along, TEXT, CAPTION_PX)
				|| show_fitting(_narrow, _g.label, along, TEXT, CAPTION_PX);
			cairo_restore(_cr);
			if (!done)
			{
				throw std::runtime_error(std::string("The caption ") + _g.label + " does not fit on " + _g.name);
			}
			return;
		}
		lamp(_cr, cx, cy, std::max(room - 2, 1.0), room, LED, lvl);
	}

	void led()
	{
		double const lvl = level();
		double const room = hot_room();
		double const r = std::min(4.0, room * 0.5);
		lamp(_cr, hot_cx(), hot_cy(), r, r + (room - r) * lvl, ACCENT, lvl);
	}

	void layer()
	{
		Rect const r = whole();
		std::string const txt = expand_label(_g.label, _p.frame + 1);
		bool const boxed = (_g.label_w > 0 && _g.label_h > 0);
		Rect const text_r = boxed
			? Rect { double(_g.label_x), double(_g.label_y), double(_g.label_w), double(_g.label_h) } : r;
		// A layer with a caption box is a zone that starts at its control's
		// place, however far its hot point reaches left.
		double const fill_h = (_g.fill_h > 0) ? std::min(_g.fill_h, _h) : _h;
		Rect const fill_r = boxed ? Rect { double(std::max(_p.hot_x, 0)), 0, double(_w - std::max(_p.hot_x, 0)), fill_h } : r;
		if (!txt.empty() && text_r.h >= MIN_LABEL_PX + 1)
		{
			set(_cr, GRAPHITE_DARK, 0.75);
			round_rect(_cr, fill_r, 2);
			cairo_fill(_cr);
			if (*_g.caption != '\0' && (_g.caption_frames <= 0 || _p.frame < _g.caption_frames))
			{
				_narrow_bold.use(_cr, CAPTION_PX);
				cairo_font_extents_t fe;
				cairo_font_extents(_cr, &fe);
				set(_cr, TEXT);
				cairo_move_to(_cr, _g.caption_x, std::round(_g.caption_y + fe.ascent));
				cairo_show_text(_cr, _g.caption);
			}
			if (label(txt, text_r, TEXT))
			{
				return;
			}
			if (boxed)
			{
				throw std::runtime_error("The label \"" + txt + "\" does not fit " + _p.name);
			}
		}
		// Status icons: empty, loaded, busy, missing.
		double const cx = _w / 2.0;
		double const cy = _h / 2.0;
		double const rr = std::max(1.0, std::min(cx, cy) - 1.5);
		switch (_p.frame % 4)
		{
		case 0:
			cairo_set_line_width(_cr, 1);
			set(_cr, TEXT, 0.6);
			cairo_arc(_cr, cx, cy, rr, 0, 2 * PI);
			cairo_stroke(_cr);
			break;
		case 1:
			lamp(_cr, cx, cy, rr, 0, LED, 1);
			break;
		case 2:
			lamp(_cr, cx, cy, rr, 0, ACCENT, 1);
			break;
		default:
			cairo_set_line_width(_cr, 1.5);
			set(_cr, ACCENT);
			cairo_move_to(_cr, cx - rr, cy - rr);
			cairo_line_to(_cr, cx + rr, cy + rr);
			cairo_move_to(_cr, cx + rr, cy - rr);
			cairo_line_to(_cr, cx - rr, cy + rr);
			cairo_stroke(_cr);
			break;
		}
		index_mark(r, TEXT);
	}

	// The Varnix zone laid over the keys, one look per mode.
	void mask()
	{
		set(_cr, ACCENT, 0.22);
		cairo_rectangle(_cr, 0, 0, _w, _h);
		cairo_fill(_cr);
		set(_cr, ACCENT, 0.85);
		cairo_rectangle(_cr, 0, 0, _w, 2);
		cairo_fill(_cr);
		set(_cr, ACCENT, 0.5);
		cairo_rectangle(_cr, 0, 0, 1, _h);
		cairo_rectangle(_cr, _w - 1, 0, 1, _h);
		cairo_fill(_cr);
		std::string const txt = expand_label(_g.label, _p.frame + 1);
		if (!label(txt, Rect { 0, _h - 24.0, double(_w), 22 }, GRAPHITE_DARK))
		{
			throw std::runtime_error("The label \"" + txt + "\" does not fit " + _p.name);
		}
	}

	void vu_led()
	{
		bool const lit = (_p.frame >= 0);
		bool const vertical = _h >= _w;
		int const len = vertical ? _h : _w;
		if (len <= 12)
		{
			Rect const r { 0, 0, double(std::min(_g.w, _w)), double(std::min(_g.h, _h)) };
			bevel_box(_cr, r, lit ? LED : LED_OFF, !lit, 1.5);
			return;
		}
		int const seg = 4;
		int const n = len / seg;
		for (int k = 0; k < n; ++k)
		{
			double const t = double(k) / n;
			Color const on = (t >= 0.75) ? ACCENT : LED;
			Color const c = lit ? on : mix(on, GRAPHITE_DARK, 0.8);
			set(_cr, c);
			if (vertical)
			{
				cairo_rectangle(_cr, 0, _h - (k + 1) * seg + 1, _w, seg - 1);
			}
			else
			{
				cairo_rectangle(_cr, k * seg, 0, seg - 1, _h);
			}
			cairo_fill(_cr);
		}
	}

	void needle()
	{
		needle_parts();
		// The scale and the glass end where the meter's band ends.
		if (!_p.role.empty() && (_g.cut_side > 0 || _g.cut_up > 0))
		{
			cairo_save(_cr);
			cairo_set_operator(_cr, CAIRO_OPERATOR_CLEAR);
			if (_g.cut_side > 0)
			{
				cairo_rectangle(_cr, 0, 0, _p.hot_x - _g.cut_side, _h);
				cairo_rectangle(_cr, _p.hot_x + _g.cut_side + 1, 0, _w, _h);
			}
			if (_g.cut_up > 0)
			{
				cairo_rectangle(_cr, 0, _p.hot_y - _g.cut_up + 1, _w, _h);
			}
			cairo_fill(_cr);
			cairo_restore(_cr);
		}
	}

	void needle_parts()
	{
		std::string const& role = _p.role;
		double const cx = _p.hot_x + 0.5;
		double const cy = _p.hot_y + 0.5;
		if (role.empty())
		{
			// Pointing right at angle 0: the meter turns it about the hot point.
			double const y = std::clamp(cy, 0.5, _h - 0.5);
			double const x0 = std::max(cx, 0.0);
			cairo_set_line_width(_cr, std::min(1.5, double(_h)));
			set(_cr, TEXT);
			cairo_move_to(_cr, x0, y);
			cairo_line_to(_cr, _w - 3.0, y);
			cairo_stroke(_cr);
			set(_cr, ACCENT);
			cairo_move_to(_cr, _w - 3.0, y);
			cairo_line_to(_cr, _w, y);
			cairo_stroke(_cr);
			if (cx > 0)
			{
				lamp(_cr, cx, y, std::min(3.5, _h / 2.0 - 0.5), 0, GRAPHITE_LIGHT, 0.5);
			}
			return;
		}
		if (role == "p")
		{
			bevel_box(_cr, whole(), GRAPHITE_DARK, true, 3);
			double const r = scale_radius(cx, cy);
			int const nbr_ticks = 9;
			for (int k = 0; k < nbr_ticks; ++k)
			{
				double const t = _g.angle_start + _g.angle_range * k / (nbr_ticks - 1);
				double x0 = 0;
				double y0 = 0;
				double x1 = 0;
				double y1 = 0;
				bool const hot = k >= nbr_ticks - 3;
				polar(cx, cy, t, r - ((k % 2) == 0 ? 5 : 3), x0, y0);
				polar(cx, cy, t, r, x1, y1);
				cairo_set_line_width(_cr, 1);
				set(_cr, hot ? ACCENT : TEXT, 0.85);
				cairo_move_to(_cr, x0, y0);
				cairo_line_to(_cr, x1, y1);
				cairo_stroke(_cr);
			}
			cairo_set_line_width(_cr, 1);
			set(_cr, TEXT, 0.5);
			double const a0 = -2 * PI * _g.angle_start;
			double const a1 = -2 * PI * (_g.angle_start + _g.angle_range);
			cairo_arc(_cr, cx, cy, r, std::min(a0, a1), std::max(a0, a1));
			cairo_stroke(_cr);
			return;
		}
		if (role == "h")
		{
			set(_cr, ACCENT, 0.18);
			round_rect(_cr, whole(), 3);
			cairo_fill(_cr);
			return;
		}
		// The cover hides the needle's pivot under a bevelled bar.
		double const top = std::clamp(cy - 6, 0.0, _h - 2.0);
		bevel_box(_cr, Rect { 0, std::round(top), double(_w), _h - std::round(top) }, GRAPHITE_LIGHT, false, 2);
		cairo_set_line_width(_cr, 1);
		set(_cr, EDGE_LIGHT, 0.35);
		round_rect(_cr, Rect { 0.5, 0.5, _w - 1.0, _h - 1.0 }, 3);
		cairo_stroke(_cr);
	}

	// The largest scale radius about the pivot that keeps the arc inside
	// the picture with a small margin.
	double scale_radius(double cx, double cy) const
	{
		constexpr double MARGIN = 5;
		double r = cy - MARGIN;
		for (double t : { _g.angle_start, _g.angle_start + _g.angle_range })
		{
			double const c = std::cos(2 * PI * t);
			double const room = (c < 0) ? cx - MARGIN : _w - cx - MARGIN;
			if (std::abs(c) > 1e-6)
			{
				r = std::min(r, room / std::abs(c));
			}
		}
		return std::max(r, 4.0);
	}

	void rail()
	{
		bool const vertical = _h > _w;
		cairo_pattern_t* const pat = vertical ? cairo_pattern_create_linear(0, _h, 0, 0)
		                                      : cairo_pattern_create_linear(0, 0, _w, 0);
		cairo_pattern_add_color_stop_rgb(pat, 0, LED.r, LED.g, LED.b);
		cairo_pattern_add_color_stop_rgb(pat, 0.75, LED.r, LED.g, LED.b);
		cairo_pattern_add_color_stop_rgb(pat, 1, ACCENT.r, ACCENT.g, ACCENT.b);
		Rect const r = vertical ? Rect { 1, 0, _w - 2.0, double(_h) } : Rect { 0, 2, double(_w), _h - 4.0 };
		round_rect(_cr, r, 1);
		cairo_set_source(_cr, pat);
		cairo_fill(_cr);
		cairo_pattern_destroy(pat);
	}

	// Scroll-bar and spin parts: arrow buttons and a handle.
	void arrows()
	{
		std::string const& role = _p.role;
		bool const pressed = !role.empty() && role.back() == '1';
		bool const up = role.starts_with("up");
		bool const down = role.starts_with("dwn");
		Rect r = whole();
		if (up)
		{
			r.h = std::min<double>(r.h, _g.h);
		}
		bevel_box(_cr, r, pressed ? GRAPHITE : GRAPHITE_LIGHT, pressed, 1.5);
		double const cx = r.x + r.w / 2;
		double const cy = r.y + r.h / 2 + (pressed ? 0.5 : 0);
		// Flat arrows (a spin's) fill their height, so that they read as arrows.
		double const s = std::max({ 1.0, std::min(r.w, r.h) / 2 - 1.5, std::min(r.w / 2 - 2, r.h - 2) });
		set(_cr, pressed ? ACCENT : TEXT);
		if (up || down)
		{
			double const d = up ? -1 : 1;
			cairo_move_to(_cr, cx - s, cy - d * s / 2);
			cairo_line_to(_cr, cx + s, cy - d * s / 2);
			cairo_line_to(_cr, cx, cy + d * s / 2);
			cairo_close_path(_cr);
			cairo_fill(_cr);
			return;
		}
		for (int k = -1; k <= 1; ++k)
		{
			cairo_rectangle(_cr, r.x + 2, std::floor(cy) + 2 * k, std::max(r.w - 4, 1.0), 1);
		}
		cairo_fill(_cr);
	}

	// The text box draws its background, then its text (light, as the
	// panels print it), then its mask on top: the background is the sunk
	// dark display, the mask (the frame picture) a faint sheen the text
	// shows through.
	void text_box()
	{
		if (_p.frame >= 0)
		{
			cairo_pattern_t* const pat = cairo_pattern_create_linear(0, 0, 0, _h);
			cairo_pattern_add_color_stop_rgba(pat, 0, 1, 1, 1, 0.10);
			cairo_pattern_add_color_stop_rgba(pat, 0.5, 1, 1, 1, 0.03);
			cairo_pattern_add_color_stop_rgba(pat, 0.5, 1, 1, 1, 0);
			round_rect(_cr, whole(1), 1.5);
			cairo_set_source(_cr, pat);
			cairo_fill(_cr);
			cairo_pattern_destroy(pat);
			return;
		}
		bevel_box(_cr, whole(), GRAPHITE_DARK, true, 2);
	}

	// The two top-layer markers of a control: slot 1 and slot 2.
	void marker()
	{
		double const cx = hot_cx();
		double const cy = hot_cy();
		double const r = std::max(hot_room() - 0.8, 1.0);
		if (_p.frame == 0)
		{
			cairo_set_line_width(_cr, 1.2);
			set(_cr, LED);
			cairo_arc(_cr, cx, cy, r, 0, 2 * PI);
			cairo_stroke(_cr);
		}
		else
		{
			lamp(_cr, cx, cy, r, 0, ACCENT, 1);
		}
	}

	// The fold markers of the browser's lists: dark triangles, pointing
	// right while folded and down while unfolded, that read on the paper of
	// the list and on its selection alike.
	void tree()
	{
		set(_cr, GRAPHITE_DARK);
		if (_p.role == "exp")
		{
			cairo_move_to(_cr, 0.5, 2);
			cairo_line_to(_cr, _w - 0.5, 2);
			cairo_line_to(_cr, _w / 2.0, _h - 1.0);
		}
		else
		{
			cairo_move_to(_cr, 2, 0.5);
			cairo_line_to(_cr, _w - 1.0, _h / 2.0);
			cairo_line_to(_cr, 2, _h - 0.5);
		}
		cairo_close_path(_cr);
		cairo_fill(_cr);
	}

	void scope()
	{
		bevel_box(_cr, whole(), Color { 0.05, 0.09, 0.06 }, true, 2);
		set(_cr, LED, 0.18);
		for (int k = 1; k < 8; ++k)
		{
			cairo_rectangle(_cr, std::floor(k * _w / 8.0), 2, 1, _h - 4);
		}
		for (int k = 1; k < 4; ++k)
		{
			cairo_rectangle(_cr, 2, std::floor(k * _h / 4.0), _w - 4, 1);
		}
		cairo_fill(_cr);
	}

	void background()
	{
		cairo_pattern_t* const pat = cairo_pattern_create_linear(0, 0, _w * 0.2, _h);
		cairo_pattern_add_color_stop_rgb(pat, 0, GRAPHITE_LIGHT.r, GRAPHITE_LIGHT.g, GRAPHITE_LIGHT.b);
		cairo_pattern_add_color_stop_rgb(pat, 1, GRAPHITE.r, GRAPHITE.g, GRAPHITE.b);
		cairo_rectangle(_cr, 0, 0, _w, _h);
		cairo_set_source(_cr, pat);
		cairo_fill(_cr);
		cairo_pattern_destroy(pat);
		bevel_edges();
		for (int i = 0; i < _ed.nbr_area; ++i)
		{
			BkgArea const& a = _ed.area_arr [i];
			if (_p.name != a.pic)
			{
				continue;
			}
			Rect const r { double(a.x), double(a.y), double(a.w), double(a.h) };
			switch (a.kind)
			{
			case BkgArea::PANEL:   bevel_box(_cr, r, mix(GRAPHITE_LIGHT, GRAPHITE, 0.4), false, 3); break;
			case BkgArea::WELL:    bevel_box(_cr, r, GRAPHITE_DARK, true, 2); break;
			case BkgArea::DISPLAY: screen_box(_cr, r, DISPLAY); break;
			case BkgArea::LIST:    screen_box(_cr, r, PAPER); break;
			case BkgArea::READOUT: screen_box(_cr, r, EDGE_DARK); break;
			}
		}
		bool first = true;
		for (int i = 0; i < _ed.nbr_label; ++i)
		{
			BkgLabel const& l = _ed.label_arr [i];
			if (_p.name != l.pic)
			{
				continue;
			}
			if (l.caption)
			{
				caption(l);
				continue;
			}
			_bold.use(_cr, 10);
			cairo_font_extents_t fe;
			cairo_font_extents(_cr, &fe);
			cairo_text_extents_t ext;
			cairo_text_extents(_cr, l.text, &ext);
			set(_cr, TEXT);
			cairo_move_to(_cr, l.x, std::round(l.y + fe.ascent));
			cairo_show_text(_cr, l.text);
			// The first label of a picture carries the accent rule.
			set(_cr, ACCENT);
			cairo_rectangle(_cr, l.x, std::round(l.y + fe.ascent) + 2, first ? ext.x_advance : 12, 1);
			cairo_fill(_cr);
			first = false;
		}
	}

	// Small letters beside a control, dark where they lie on a display.
	void caption(BkgLabel const& l)
	{
		bool on_display = false;
		for (int i = 0; i < _ed.nbr_area; ++i)
		{
			BkgArea const& a = _ed.area_arr [i];
			on_display = on_display || (_p.name == a.pic && (a.kind == BkgArea::DISPLAY || a.kind == BkgArea::LIST)
				&& l.x >= a.x && l.y >= a.y && l.x < a.x + a.w && l.y < a.y + a.h);
		}
		_narrow_bold.use(_cr, CAPTION_PX);
		cairo_font_extents_t fe;
		cairo_font_extents(_cr, &fe);
		set(_cr, on_display ? GRAPHITE_DARK : TEXT);
		cairo_move_to(_cr, l.x, std::round(l.y + fe.ascent));
		cairo_show_text(_cr, l.text);
	}

	void bevel_edges()
	{
		cairo_set_line_width(_cr, 1);
		set(_cr, EDGE_LIGHT, 0.5);
		cairo_move_to(_cr, 0.5, _h - 0.5);
		cairo_line_to(_cr, 0.5, 0.5);
		cairo_line_to(_cr, _w - 0.5, 0.5);
		cairo_stroke(_cr);
		set(_cr, EDGE_DARK, 0.7);
		cairo_move_to(_cr, _w - 0.5, 0.5);
		cairo_line_to(_cr, _w - 0.5, _h - 0.5);
		cairo_line_to(_cr, 0.5, _h - 0.5);
		cairo_stroke(_cr);
	}

	PicPlan const& _p;
	Edition const& _ed;
	LabelFace const& _face;
	LabelFace const& _bold;
	LabelFace const& _narrow;
	LabelFace const& _narrow_bold;
	GeomRow const& _g;
	int _w;
	int _h;
	cairo_surface_t* _surface;
	cairo_t* _cr;
};

}  // namespace

SkinPainter::SkinPainter(Edition const& ed, std::string const& font_dir)
:	_ed(ed)
,	_face(font_dir + "/DejaVuSans.ttf")
,	_bold(font_dir + "/DejaVuSans-Bold.ttf")
,	_narrow(font_dir + "/DejaVuSansCondensed.ttf")
,	_narrow_bold(font_dir + "/DejaVuSansCondensed-Bold.ttf")
{
}

apic_writer::RgbaImage SkinPainter::paint(PicPlan const& p) const
{
	Canvas canvas(p, _ed, _face, _bold, _narrow, _narrow_bold);
	apic_writer::RgbaImage img = canvas.draw();
	if (p.opaque)
	{
		for (std::size_t i = 3; i < img.rgba.size(); i += 4)
		{
			img.rgba [i] = 255;
		}
	}
	return img;
}

}  // namespace skin_gen
