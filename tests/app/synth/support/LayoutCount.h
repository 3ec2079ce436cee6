#pragma once

#include "LayoutProbe.h"

#include "SkinEdition.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace plx_test
{

// A panel of the background (a framed panel, a well, a display, a list):
// a control drawn across one of its edges straddles it.
struct PanelBox
{
	std::string what;
	pengui::Rect box;
};

// Titles, captions and panels as an edition's skin prints them, placed in
// the window as the layout places the backgrounds (pic_pos: the window
// position of each background picture).
struct SkinLabels
{
	std::vector<TitleBox> titles;
	std::vector<CaptionBox> captions;
	std::vector<PanelBox> panels;
	std::vector<std::string> texts;   // owns the labels' texts
};

inline SkinLabels skin_labels(skin_gen::Edition const& ed, std::map<std::string, pengui::Coord2D> const& pic_pos)
{
	SkinLabels s;
	s.texts.reserve(std::size_t(ed.nbr_label));
	for (int i = 0; i < ed.nbr_label; ++i)
	{
		skin_gen::BkgLabel const& l = ed.label_arr [i];
		pengui::Coord2D const o = pic_pos.at(l.pic);
		int const x = o.x + l.x;
		int const y = o.y + l.y;
		int const len = int(std::string(l.text).size());
		s.texts.push_back(l.text);
		char const* const text = s.texts.back().c_str();
		if (l.caption)
		{
			s.captions.push_back(CaptionBox { text, pengui::Rect(x - 1, y, x + 6 * len + 2, y + 9) });
		}
		else
		{
			s.titles.push_back(TitleBox { text, pengui::Rect(x, y, x + 8 * len, y + 11) });
		}
	}
	for (int i = 0; i < ed.nbr_area; ++i)
	{
		skin_gen::BkgArea const& a = ed.area_arr [i];
		pengui::Coord2D const o = pic_pos.at(a.pic);
		s.panels.push_back(PanelBox { std::string(a.pic) + " area " + std::to_string(i),
		                              pengui::Rect(o.x + a.x, o.y + a.y, o.x + a.x + a.w, o.y + a.y + a.h) });
	}
	return s;
}

// What the layout checks count on a drawn window: letters of a title or a
// caption that a control draws over or against (closer than the clearance),
// controls drawn outside their window, their group or their hit box, and
// controls drawn across a panel's edge. One line per fault in the report.
struct LayoutCount
{
	int covered = 0;
	int outside = 0;
	int straddling = 0;
	// Captions shown while the control they name is not.
	int orphaned = 0;
	std::string report;

	int total() const { return covered + outside + straddling + orphaned; }

	// Adds the counts of one drawn state, its report under the state's name.
	void add(LayoutCount const& other, std::string const& where)
	{
		covered += other.covered;
		outside += other.outside;
		straddling += other.straddling;
		orphaned += other.orphaned;
		if (! other.report.empty())
		{
			report += where + ":\n" + other.report;
		}
	}
};

// Pixels of the window within clear pixels of a letter, sorted.
inline std::vector<int> keep_clear(std::vector<int> const& letters, pengui::Coord2D const& size, int clear)
{
	std::vector<char> mask(std::size_t(size.x * size.y), 0);
	for (int p : letters)
	{
		int const px = p % size.x;
		int const py = p / size.x;
		for (int y = std::max(py - clear, 0); y <= std::min(py + clear, size.y - 1); ++y)
		{
			for (int x = std::max(px - clear, 0); x <= std::min(px + clear, size.x - 1); ++x)
			{
				mask [std::size_t(y * size.x + x)] = 1;
			}
		}
	}
	std::vector<int> zone;
	for (std::size_t i = 0; i < mask.size(); ++i)
	{
		if (mask [i] != 0)
		{
			zone.push_back(int(i));
		}
	}
	return zone;
}

inline int nbr_common(std::vector<int> const& a, std::vector<int> const& b)
{
	int nbr = 0;
	auto ia = a.begin();
	auto ib = b.begin();
	while (ia != a.end() && ib != b.end())
	{
		if (*ia < *ib)
		{
			++ia;
		}
		else if (*ib < *ia)
		{
			++ib;
		}
		else
		{
			++nbr;
			++ia;
			++ib;
		}
	}
	return nbr;
}

inline bool is_inside(pengui::Rect const& inner, pengui::Rect const& outer)
{
	return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
		&& inner.bottom <= outer.bottom;
}

inline std::string rect_txt(pengui::Rect const& r)
{
	return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + ","
		+ std::to_string(r.bottom);
}

// The hit box in the window; empty for a control without one of its own.
inline pengui::Rect hit_box(pengui::ControlInterface const& ctrl)
{
	pengui::Rect const& b = ctrl.get_box();
	if (ctrl.get_custom_checker() != nullptr || b.right <= b.left || b.bottom <= b.top)
	{
		return pengui::Rect();
	}
	return b.moved(ctrl.get_coord());
}

// Text that a control carries in its own picture: the box, relative to the
// control's place, that no other control may draw into or against; and the
// control it names, when another one, without which it must not show.
struct CtrlCaption
{
	char const* text;
	pengui::ControlInterface const* owner;
	pengui::Rect rel_box;
	pengui::ControlInterface const* named = nullptr;
};

// allowed: overlaps the layout itself gives, each a part of a
// line of the report that is then not counted.
inline LayoutCount count_layout(std::vector<DrawnCtrl> const& arr, std::vector<pengui::AlphaRGB> const& bkg,
                                pengui::Coord2D const& size, SkinLabels const& labels, int clear,
                                std::vector<std::string> const& allowed = {},
                                std::vector<CtrlCaption> const& ctrl_captions = {})
{
	LayoutCount c;
	auto add = [&c, &allowed] (int& count, std::string const& line) {
		for (std::string const& a : allowed)
		{
			if (line.find(a) != std::string::npos)
			{
				return;
			}
		}
		++count;
		c.report += line + "\n";
	};
	struct Letters
	{
		std::string text;
		std::vector<int> zone;
	};
	std::vector<Letters> letter_arr;
	for (TitleBox const& t : labels.titles)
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
		letter_arr.push_back(Letters { std::string("title ") + t.text, keep_clear(ink, size, clear) });
	}
	for (CaptionBox const& cap : labels.captions)
	{
		letter_arr.push_back(Letters { std::string("caption ") + cap.text,
		                               keep_clear(find_caption_ink(bkg, size, cap.box).ink, size, clear) });
	}
	for (Letters const& l : letter_arr)
	{
		for (DrawnCtrl const& d : arr)
		{
			int const nbr = nbr_common(l.zone, d.pix);
			if (nbr > 0)
			{
				add(c.covered, l.text + " covered by " + describe(d) + ": " + std::to_string(nbr) + " pixels");
			}
		}
	}
	for (CtrlCaption const& cap : ctrl_captions)
	{
		bool shown_flag = false;
		for (DrawnCtrl const& d : arr)
		{
			shown_flag = shown_flag || d.ctrl == cap.owner;
		}
		if (! shown_flag)
		{
			continue;
		}
		// The owner alone: its light letters in the box.
		ProbeBuffer buf(pengui::Coord2D(size.x + 2 * PROBE_MARGIN, size.y + 2 * PROBE_MARGIN));
		DrawnCtrl own;
		probe_one(*const_cast<pengui::ControlInterface*>(cap.owner), size, buf, own);
		pengui::Rect const b = cap.rel_box.moved(cap.owner->get_coord());
		std::vector<int> ink;
		for (int y = std::max(b.top, 0); y < std::min(b.bottom, size.y); ++y)
		{
			for (int x = std::max(b.left, 0); x < std::min(b.right, size.x); ++x)
			{
				pengui::AlphaRGB const& px = buf.at(x + PROBE_MARGIN, y + PROBE_MARGIN);
				if (! ProbeBuffer::is_sentinel(px) && px.r > 150 && px.g > 150 && px.b > 150)
				{
					ink.push_back(y * size.x + x);
				}
			}
		}
		bool named_flag = (cap.named == nullptr);
		for (DrawnCtrl const& d : arr)
		{
			named_flag = named_flag || d.ctrl == cap.named;
		}
		if (! named_flag && ink.size() > 4)
		{
			add(c.orphaned, std::string("caption ") + cap.text + " shows without its control");
		}
		std::vector<int> const zone = keep_clear(ink, size, clear);
		for (DrawnCtrl const& d : arr)
		{
			int const nbr = (d.ctrl == cap.owner) ? 0 : nbr_common(zone, d.pix);
			if (nbr > 0)
			{
				add(c.covered, std::string("caption ") + cap.text + " of its control covered by " + describe(d) + ": "
					+ std::to_string(nbr) + " pixels");
			}
		}
	}
	pengui::Rect const window(0, 0, size.x, size.y);
	for (DrawnCtrl const& d : arr)
	{
		if (d.drawn.right <= d.drawn.left)
		{
			continue;
		}
		pengui::Rect const box = hit_box(*d.ctrl);
		if (! is_inside(d.drawn, window))
		{
			add(c.outside, describe(d) + ": outside the window");
		}
		else if (! is_inside(d.drawn, d.group_area))
		{
			add(c.outside, describe(d) + ": outside its group " + rect_txt(d.group_area));
		}
		else if (box.right > box.left && ! is_inside(d.drawn, box))
		{
			add(c.outside, describe(d) + ": outside its hit box " + rect_txt(box));
		}
		for (PanelBox const& p : labels.panels)
		{
			if (meets(d.drawn, p.box) && ! is_inside(d.drawn, p.box) && ! is_inside(p.box, d.drawn))
			{
				add(c.straddling, describe(d) + ": across the edge of " + p.what + " " + rect_txt(p.box));
				break;
			}
		}
	}
	return c;
}

}  // namespace plx_test
