#pragma once

#include "pengui/BackgroundNodeInterface.h"
#include "pengui/Rect.h"
#include "pengui/ControlInterface.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/Redraw.h"
#include "pengui/RenderingBufferInterface.h"
#include "pengui/SPTreeSplit.h"
#include "pengui/TextBox.h"
#include "pengui/WindowInterface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace plx_test
{

// What one shown control puts on screen when it is drawn alone over an
// empty window, in window coordinates.
struct DrawnCtrl
{
	pengui::ControlInterface* ctrl = nullptr;
	pengui::CtrlGroupItem* group = nullptr;
	// The group's place in the window.
	pengui::Rect group_area;
	// Bounding box of the pixels drawn; empty when nothing is drawn.
	pengui::Rect drawn;
	// Indexes (y * width + x) of the pixels drawn.
	std::vector<int> pix;
};

// A window-sized buffer that shows nothing: each control draws into it alone.
class ProbeBuffer : public pengui::RenderingBufferInterface
{
public:
	// Drawn pixels never have this value: controls draw opaque or blend.
	static constexpr pengui::AlphaRGB SENTINEL { 3, 251, 7, 0 };

	explicit ProbeBuffer(pengui::Coord2D const& size)
	:	RenderingBufferInterface(size), _pix(std::size_t(size.x * size.y), SENTINEL) {}

	pengui::AlphaRGB* get_data_ptr() override { return _pix.data(); }
	void blit(pengui::Coord2D const&, pengui::Coord2D const&) override {}

	void clear() { std::fill(_pix.begin(), _pix.end(), SENTINEL); }
	pengui::AlphaRGB const& at(int x, int y) const { return _pix [std::size_t(y * get_size().x + x)]; }
	static bool is_sentinel(pengui::AlphaRGB const& p)
	{
		return p.r == SENTINEL.r && p.g == SENTINEL.g && p.b == SENTINEL.b;
	}

private:
	std::vector<pengui::AlphaRGB> _pix;
};

inline void collect_controls(pengui::CtrlGroupItem& group, pengui::Rect const& area, std::vector<DrawnCtrl>& out)
{
	if (! group.is_shown())
	{
		return;
	}
	for (int i = 0; i < group.get_nbr_controls(); ++i)
	{
		pengui::ControlInterface* const ctrl = group.use_control(i);
		if (ctrl->is_shown())
		{
			DrawnCtrl d;
			d.ctrl = ctrl;
			d.group = &group;
			d.group_area = area;
			out.push_back(d);
		}
	}
	for (int i = 0; i < group.get_nbr_groups(); ++i)
	{
		// Sub-groups overlay their group.
		collect_controls(*group.use_group(i), area, out);
	}
}

// area: the node's place in the window, from the splits' extents.
inline void collect_controls(pengui::SPTreeNodeInterface& node, pengui::Rect const& area, std::vector<DrawnCtrl>& out)
{
	if (auto* group = dynamic_cast<pengui::CtrlGroupItem*>(&node))
	{
		collect_controls(*group, area, out);
	}
	else if (auto* split = dynamic_cast<pengui::SPTreeSplit*>(&node); split != nullptr && split->is_shown())
	{
		bool const x_flag = (split->get_type() == pengui::SPTreeSplit::Type_X);
		for (int i = 0; i < split->get_nbr_subdivs(); ++i)
		{
			int const a = split->get_total_offset_to(i);
			int const b = split->get_total_offset_to(i + 1);
			pengui::Rect const sub = x_flag ? pengui::Rect(area.left + a, area.top, area.left + b, area.bottom)
			                                : pengui::Rect(area.left, area.top + a, area.right, area.top + b);
			collect_controls(*split->use_subdiv_node(i), sub, out);
		}
	}
}

// Pixels a control draws up to this far outside the window are seen too.
constexpr int PROBE_MARGIN = 64;

// What ctrl draws alone: its pixels in the window (those outside it are
// left out) and the bounding box of all of them, outside pixels included.
inline void probe_one(pengui::ControlInterface& ctrl, pengui::Coord2D const& size, ProbeBuffer& buf, DrawnCtrl& d)
{
	int const m = PROBE_MARGIN;
	buf.clear();
	pengui::Redraw msg(buf, pengui::Rect(-m, -m, size.x + m, size.y + m));
	ctrl.send_message(msg);
	int l = size.x + m;
	int t = size.y + m;
	int r = -m;
	int b = -m;
	d.pix.clear();
	for (int y = -m; y < size.y + m; ++y)
	{
		for (int x = -m; x < size.x + m; ++x)
		{
			if (! ProbeBuffer::is_sentinel(buf.at(x + m, y + m)))
			{
				if (x >= 0 && y >= 0 && x < size.x && y < size.y)
				{
					d.pix.push_back(y * size.x + x);
				}
				l = std::min(l, x);
				t = std::min(t, y);
				r = std::max(r, x + 1);
				b = std::max(b, y + 1);
			}
		}
	}
	d.drawn = (r > l) ? pengui::Rect(l, t, r, b) : pengui::Rect();
}

// Every shown control of the window, bottom first, each drawn alone.
inline std::vector<DrawnCtrl> probe_controls(pengui::WindowInterface& win)
{
	std::vector<DrawnCtrl> out;
	if (win.get_ctrl_group_root() == nullptr)
	{
		return out;
	}
	pengui::Coord2D const size = win.get_size();
	collect_controls(*win.get_ctrl_group_root(), pengui::Rect(0, 0, size.x, size.y), out);
	ProbeBuffer buf(pengui::Coord2D(size.x + 2 * PROBE_MARGIN, size.y + 2 * PROBE_MARGIN));
	for (DrawnCtrl& d : out)
	{
		probe_one(*d.ctrl, size, buf, d);
	}
	return out;
}

// As probe_controls, with each control's drawn box grown to what it draws
// in any of its looks: at rest, touched and lit (activated, every
// highlight level on), and at the ends and the middle of its range. Each
// control comes back to its look and value before the next.
inline std::vector<DrawnCtrl> probe_controls_in_every_look(pengui::WindowInterface& win)
{
	std::vector<DrawnCtrl> out = probe_controls(win);
	pengui::Coord2D const size = win.get_size();
	ProbeBuffer buf(pengui::Coord2D(size.x + 2 * PROBE_MARGIN, size.y + 2 * PROBE_MARGIN));
	auto grow = [&size, &buf] (DrawnCtrl& d) {
		DrawnCtrl look = d;
		probe_one(*d.ctrl, size, buf, look);
		if (look.drawn.right <= look.drawn.left)
		{
			return;
		}
		d.drawn = (d.drawn.right > d.drawn.left)
			? pengui::Rect(std::min(d.drawn.left, look.drawn.left), std::min(d.drawn.top, look.drawn.top),
			               std::max(d.drawn.right, look.drawn.right), std::max(d.drawn.bottom, look.drawn.bottom))
			: look.drawn;
	};
	for (DrawnCtrl& d : out)
	{
		pengui::ControlInterface& c = *d.ctrl;
		bool const was_active = c.is_activated();
		bool lit [4];
		for (int level = 0; level < 4; ++level)
		{
			lit [level] = c.is_highlighted(level);
			c.highlight(level, true);
		}
		c.activate();
		grow(d);
		double const val = c.get_val();
		for (double v : { 0.0, 0.5, 1.0 })
		{
			c.set_val_auto(v, 0);
			grow(d);
		}
		c.set_val_auto(val, 0);
		if (! was_active)
		{
			c.deactivate();
		}
		for (int level = 0; level < 4; ++level)
		{
			c.highlight(level, lit [level]);
		}
	}
	return out;
}

// The background alone, as the window shows it under the controls.
inline std::vector<pengui::AlphaRGB> draw_background(pengui::WindowInterface& win)
{
	pengui::Coord2D const size = win.get_size();
	ProbeBuffer buf(size);
	if (win.get_background_root() != nullptr)
	{
		pengui::Redraw msg(buf, pengui::Rect(0, 0, size.x, size.y));
		win.get_background_root()->send_message(msg);
	}
	std::vector<pengui::AlphaRGB> pix(std::size_t(size.x * size.y));
	for (int y = 0; y < size.y; ++y)
	{
		for (int x = 0; x < size.x; ++x)
		{
			pix [std::size_t(y * size.x + x)] = buf.at(x, y);
		}
	}
	return pix;
}

// The window as it shows: the background, then every control over it,
// bottom first.
inline std::vector<pengui::AlphaRGB> draw_window(std::vector<DrawnCtrl> const& arr,
                                                 std::vector<pengui::AlphaRGB> const& bkg, pengui::Coord2D const& size)
{
	ProbeBuffer buf(size);
	std::copy(bkg.begin(), bkg.end(), buf.get_data_ptr());
	for (DrawnCtrl const& d : arr)
	{
		pengui::Redraw msg(buf, pengui::Rect(0, 0, size.x, size.y));
		d.ctrl->send_message(msg);
	}
	return std::vector<pengui::AlphaRGB>(buf.get_data_ptr(), buf.get_data_ptr() + bkg.size());
}

// Relative luminance of a 0xRRGGBB colour, as contrast ratios take it.
inline double luminance(long rgb)
{
	auto lin = [] (long c) {
		double const v = double(c & 0xFF) / 255.0;
		return (v <= 0.03928) ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
	};
	return 0.2126 * lin(rgb >> 16) + 0.7152 * lin(rgb >> 8) + 0.0722 * lin(rgb);
}

inline double contrast(long a, long b)
{
	double const la = luminance(a);
	double const lb = luminance(b);
	return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline long to_rgb(pengui::AlphaRGB const& p)
{
	return (long(p.r) << 16) | (long(p.g) << 8) | long(p.b);
}

// Reopens the editor after the host named its program while it was closed and
// answers what the preset name box at `where` shows against that name (empty
// when it shows it).
template <class F>
std::string name_box_after_reopen(F& f, pengui::Coord2D where)
{
	f.gui->close();
	std::string const want = "Glass Pad";
	f.dsp_f.dsp->set_program_name(want);
	if (f.gui->open(nullptr) != 0)
	{
		return std::string("open failed");
	}
	for (DrawnCtrl const& d : probe_controls(f.win))
	{
		auto* const tb = dynamic_cast<pengui::TextBox*>(d.ctrl);
		if (tb != nullptr && tb->get_coord() == where)
		{
			std::string const got = tb->get_text();
			return (got == want) ? std::string()
				: "the name box shows \"" + got + "\", the program is \"" + want + "\"";
		}
	}
	return std::string("no name box");
}

}  // namespace plx_test

namespace plx_test
{

// Controls that a layout lays over others on purpose: any control placed
// (its position) inside `above` may draw over one placed inside `below`.
struct IntendedStack
{
	char const* what;
	pengui::Rect below;
	pengui::Rect above;
};

inline bool contains(pengui::Rect const& r, pengui::Coord2D const& p)
{
	return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

inline bool meets(pengui::Rect const& a, pengui::Rect const& b)
{
	return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline std::string describe(DrawnCtrl const& d)
{
	pengui::Coord2D const& c = d.ctrl->get_coord();
	return "control at " + std::to_string(c.x) + "," + std::to_string(c.y) + " drawn "
		+ std::to_string(d.drawn.left) + "," + std::to_string(d.drawn.top) + "-"
		+ std::to_string(d.drawn.right) + "," + std::to_string(d.drawn.bottom);
}

// "" or one line per control drawn outside the window or its group.
inline std::string check_inside(std::vector<DrawnCtrl> const& arr, pengui::Coord2D const& size)
{
	std::string err;
	for (DrawnCtrl const& d : arr)
	{
		pengui::Rect const& r = d.drawn;
		if (r.right <= r.left)
		{
			continue;
		}
		if (r.left < 0 || r.top < 0 || r.right > size.x || r.bottom > size.y)
		{
			err += describe(d) + ": outside the window\n";
		}
		else if (r.left < d.group_area.left || r.top < d.group_area.top
		         || r.right > d.group_area.right || r.bottom > d.group_area.bottom)
		{
			err += describe(d) + ": outside its group " + std::to_string(d.group_area.left) + ","
				+ std::to_string(d.group_area.top) + "-" + std::to_string(d.group_area.right) + ","
				+ std::to_string(d.group_area.bottom) + "\n";
		}
	}
	return err;
}

inline bool is_intended(DrawnCtrl const& below, DrawnCtrl const& above, std::vector<IntendedStack> const& stacks)
{
	for (IntendedStack const& s : stacks)
	{
		for (int k = 0; k < 2; ++k)
		{
			DrawnCtrl const& lo = (k == 0) ? below : above;
			DrawnCtrl const& hi = (k == 0) ? above : below;
			if (contains(s.below, lo.ctrl->get_coord()) && contains(s.above, hi.ctrl->get_coord()))
			{
				return true;
			}
		}
	}
	return false;
}

// "" or one line per pair of controls whose drawn pixels meet, but for
// the intended stacks.
inline std::string check_overlaps(std::vector<DrawnCtrl> const& arr, pengui::Coord2D const& size,
                                  std::vector<IntendedStack> const& stacks)
{
	std::string err;
	std::vector<char> mask(std::size_t(size.x * size.y), 0);
	for (std::size_t i = 0; i < arr.size(); ++i)
	{
		for (int p : arr [i].pix)
		{
			mask [std::size_t(p)] = 1;
		}
		for (std::size_t j = i + 1; j < arr.size(); ++j)
		{
			if (! meets(arr [i].drawn, arr [j].drawn) || is_intended(arr [i], arr [j], stacks))
			{
				continue;
			}
			int nbr = 0;
			for (int p : arr [j].pix)
			{
				nbr += mask [std::size_t(p)];
			}
			if (nbr > 0)
			{
				err += describe(arr [i]) + " and " + describe(arr [j]) + ": " + std::to_string(nbr) + " pixels\n";
			}
		}
		for (int p : arr [i].pix)
		{
			mask [std::size_t(p)] = 0;
		}
	}
	return err;
}

// A panel title: its text's pixels are the light ones inside the box.
struct TitleBox
{
	char const* text;
	pengui::Rect box;
};

// "" or one line per title whose letters a control draws over.
inline std::string check_titles(std::vector<DrawnCtrl> const& arr, std::vector<pengui::AlphaRGB> const& bkg,
                                pengui::Coord2D const& size, std::vector<TitleBox> const& titles)
{
	std::string err;
	for (TitleBox const& t : titles)
	{
		std::vector<int> ink;
		for (int y = std::max(t.box.top, 0); y < std::min(t.box.bottom, size.y); ++y)
		{
			for (int x = std::max(t.box.left, 0); x < std::min(t.box.right, size.x); ++x)
			{
				pengui::AlphaRGB const& p = bkg [std::size_t(y * size.x + x)];
				if (p.r > 150 && p.g > 150 && p.b > 150)
				{
					ink.push_back(y * size.x + x);
				}
			}
		}
		if (ink.size() < 20)
		{
			err += std::string("title ") + t.text + ": no letters found in its box\n";
			continue;
		}
		for (DrawnCtrl const& d : arr)
		{
			int nbr = 0;
			for (int p : ink)
			{
				nbr += std::binary_search(d.pix.begin(), d.pix.end(), p) ? 1 : 0;
			}
			if (nbr > 0)
			{
				err += std::string("title ") + t.text + " covered by " + describe(d) + ": " + std::to_string(nbr)
					+ " pixels\n";
			}
		}
	}
	return err;
}

}  // namespace plx_test

namespace plx_test
{

// The longest text the box at pos can show.
struct LongestText
{
	pengui::Coord2D pos;
	char const* text;
};

inline pengui::Rect text_frame(pengui::TextBox const& tb)
{
	pengui::Coord2D const o = tb.get_coord() - tb.get_text_hot_point();
	return pengui::Rect(o.x, o.y, o.x + tb.get_frame_size().x, o.y + tb.get_frame_size().y);
}

// The lowest contrast between the box's text colour and what lies under
// its frame (the background and the box's own picture), 1 px in.
inline double lowest_contrast(pengui::TextBox& tb, std::vector<pengui::AlphaRGB> const& bkg, pengui::Coord2D const& size)
{
	ProbeBuffer buf(size);
	std::copy(bkg.begin(), bkg.end(), buf.get_data_ptr());
	std::string const text = tb.get_text();
	tb.set_text("");
	pengui::Redraw msg(buf, pengui::Rect(0, 0, size.x, size.y));
	tb.send_message(msg);
	tb.set_text(text.c_str());
	pengui::Rect const f = text_frame(tb);
	double lowest = 21;
	for (int y = std::max(f.top + 1, 0); y < std::min(f.bottom - 1, size.y); ++y)
	{
		for (int x = std::max(f.left + 1, 0); x < std::min(f.right - 1, size.x); ++x)
		{
			lowest = std::min(lowest, contrast(tb.get_font_color(), to_rgb(buf.at(x, y))));
		}
	}
	return lowest;
}

// The width that txt takes in the box, drawn in a frame wide enough for anything.
inline int ink_width(pengui::TextBox& tb, char const* txt, pengui::Coord2D const& size)
{
	std::string const text = tb.get_text();
	pengui::Coord2D const frame = tb.get_frame_size();
	tb.set_frame_size(pengui::Coord2D(size.x, frame.y));
	tb.set_text(txt);
	ProbeBuffer buf(pengui::Coord2D(size.x + 2 * PROBE_MARGIN, size.y + 2 * PROBE_MARGIN));
	DrawnCtrl d;
	probe_one(tb, size, buf, d);
	tb.set_text(text.c_str());
	tb.set_frame_size(frame);
	return d.drawn.right - d.drawn.left;
}

// "" or one line per text box whose text reads under min_ratio, or whose
// longest text is wider than its frame.
inline std::string check_text_boxes(std::vector<DrawnCtrl> const& arr, std::vector<pengui::AlphaRGB> const& bkg,
                                    pengui::Coord2D const& size, std::vector<LongestText> const& longest,
                                    double min_ratio)
{
	std::string err;
	for (DrawnCtrl const& d : arr)
	{
		auto* const tb = dynamic_cast<pengui::TextBox*>(d.ctrl);
		if (tb == nullptr)
		{
			continue;
		}
		double const ratio = lowest_contrast(*tb, bkg, size);
		if (ratio < min_ratio)
		{
			err += "text box " + describe(d) + ": contrast " + std::to_string(ratio) + "\n";
		}
		for (LongestText const& l : longest)
		{
			if (l.pos == tb->get_coord())
			{
				int const w = ink_width(*tb, l.text, size);
				if (w > tb->get_frame_size().x)
				{
					err += "text box " + describe(d) + ": \"" + l.text + "\" takes " + std::to_string(w)
						+ " pixels of " + std::to_string(tb->get_frame_size().x) + "\n";
				}
			}
		}
	}
	return err;
}

}  // namespace plx_test

namespace plx_test
{

// A caption painted into the background beside its control: its letters
// are the pixels of the box that stand out from the box's own ground.
struct CaptionBox
{
	char const* text;
	pengui::Rect box;
};

// Ink and ground of a caption: the ground is the ring of pixels just
// around its box, ink what differs from the ground's median luminance by a
// ratio of 2 or more; the text's colour is the ink that differs most.
struct CaptionInk
{
	std::vector<int> ink;
	std::vector<int> ground;
	long text_rgb = 0;
};

inline CaptionInk find_caption_ink(std::vector<pengui::AlphaRGB> const& bkg, pengui::Coord2D const& size,
                                   pengui::Rect const& box)
{
	CaptionInk c;
	auto inside = [&size] (int x, int y) { return x >= 0 && y >= 0 && x < size.x && y < size.y; };
	for (int y = box.top - 1; y <= box.bottom; ++y)
	{
		for (int x = box.left - 1; x <= box.right; ++x)
		{
			bool const ring = y < box.top || y >= box.bottom || x < box.left || x >= box.right;
			if (ring && inside(x, y))
			{
				c.ground.push_back(y * size.x + x);
			}
		}
	}
	if (c.ground.empty())
	{
		return c;
	}
	std::vector<double> lum;
	for (int p : c.ground)
	{
		lum.push_back(luminance(to_rgb(bkg [std::size_t(p)])));
	}
	std::nth_element(lum.begin(), lum.begin() + long(lum.size() / 2), lum.end());
	double const median = lum [lum.size() / 2];
	double best = 0;
	for (int y = std::max(box.top, 0); y < std::min(box.bottom, size.y); ++y)
	{
		for (int x = std::max(box.left, 0); x < std::min(box.right, size.x); ++x)
		{
			int const p = y * size.x + x;
			double const l = luminance(to_rgb(bkg [std::size_t(p)]));
			double const ratio = (std::max(l, median) + 0.05) / (std::min(l, median) + 0.05);
			if (ratio >= 2)
			{
				c.ink.push_back(p);
			}
			if (ratio > best)
			{
				best = ratio;
				c.text_rgb = to_rgb(bkg [std::size_t(p)]);
			}
		}
	}
	return c;
}

// "" or one line per caption without letters, whose letters read under
// min_ratio against the ground around them, or that a control draws over.
inline std::string check_captions(std::vector<DrawnCtrl> const& arr, std::vector<pengui::AlphaRGB> const& bkg,
                                  pengui::Coord2D const& size, std::vector<CaptionBox> const& captions,
                                  double min_ratio)
{
	std::string err;
	for (CaptionBox const& cap : captions)
	{
		CaptionInk const c = find_caption_ink(bkg, size, cap.box);
		if (c.ink.size() < 12)
		{
			err += std::string("caption ") + cap.text + ": no letters found in its box\n";
			continue;
		}
		double lowest = 21;
		long worst = 0;
		for (int p : c.ground)
		{
			double const r = contrast(c.text_rgb, to_rgb(bkg [std::size_t(p)]));
			if (r < lowest)
			{
				lowest = r;
				worst = to_rgb(bkg [std::size_t(p)]);
			}
		}
		if (lowest < min_ratio)
		{
			char rgb_0 [32];
			std::snprintf(rgb_0, sizeof(rgb_0), " (%06lX on %06lX)", c.text_rgb, worst);
			err += std::string("caption ") + cap.text + ": contrast " + std::to_string(lowest) + rgb_0 + "\n";
		}
		for (DrawnCtrl const& d : arr)
		{
			int nbr = 0;
			for (int p : c.ink)
			{
				nbr += std::binary_search(d.pix.begin(), d.pix.end(), p) ? 1 : 0;
			}
			if (nbr > 0)
			{
				err += std::string("caption ") + cap.text + " covered by " + describe(d) + ": " + std::to_string(nbr)
					+ " pixels\n";
			}
		}
	}
	return err;
}

// The rectangle a control owns on the screen: its hit box where it takes
// the pointer, and whatever it draws beyond it.
inline pengui::Rect ctrl_rect(DrawnCtrl const& d)
{
	pengui::Rect const& box = d.ctrl->get_box();
	pengui::Coord2D const& c = d.ctrl->get_coord();
	pengui::Rect r(box.left + c.x, box.top + c.y, box.right + c.x, box.bottom + c.y);
	if (d.drawn.right > d.drawn.left)
	{
		r = (r.right > r.left) ? pengui::Rect(std::min(r.left, d.drawn.left), std::min(r.top, d.drawn.top),
		                                      std::max(r.right, d.drawn.right), std::max(r.bottom, d.drawn.bottom))
		                       : d.drawn;
	}
	return r;
}

// "" or one line per caption whose letters' rectangle a control's
// rectangle meets or touches, with the pixels they share: a caption a
// control may draw over when it lights or turns, or that hides under its
// hit box. A row or column of ground keeps the two apart.
inline std::string check_caption_rects(std::vector<DrawnCtrl> const& arr, std::vector<pengui::AlphaRGB> const& bkg,
                                       pengui::Coord2D const& size, std::vector<CaptionBox> const& captions)
{
	std::string err;
	for (CaptionBox const& cap : captions)
	{
		CaptionInk const c = find_caption_ink(bkg, size, cap.box);
		if (c.ink.empty())
		{
			err += std::string("caption ") + cap.text + ": no letters found in its box\n";
			continue;
		}
		pengui::Rect ink(size.x, size.y, 0, 0);
		for (int p : c.ink)
		{
			int const x = p % size.x;
			int const y = p / size.x;
			ink = pengui::Rect(std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
			                   std::max(ink.bottom, y + 1));
		}
		for (DrawnCtrl const& d : arr)
		{
			pengui::Rect const r = ctrl_rect(d);
			int const w = std::min(r.right, ink.right) - std::max(r.left, ink.left);
			int const h = std::min(r.bottom, ink.bottom) - std::max(r.top, ink.top);
			if (w >= 0 && h >= 0)
			{
				err += std::string("caption ") + cap.text + " under " + describe(d) + ": " + std::to_string(w * h)
					+ " pixels of its letters' rectangle" + ((w * h == 0) ? ", touching" : "") + "\n";
			}
		}
	}
	return err;
}

}  // namespace plx_test
