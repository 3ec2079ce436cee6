#include "SkinPlan.h"

#include "synth/skin/gui_rsc_fnc.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace skin_gen
{

namespace
{

bool is_frame_role(std::string const& role)
{
	return !role.empty() && std::all_of(role.begin(), role.end(),
		[] (char c) { return (c >= '0' && c <= '9') || c == '_'; });
}

bool row_has_family(GeomRow const& row, std::string const& family)
{
	return gui_rsc_is_family_in_run(row.name, row.nbr_families, family.c_str());
}

JxvSkinBox const* find_box(Edition const& ed, std::string const& family)
{
	return gui_rsc_find_skin_box(ed.box_arr, ed.nbr_box, family.c_str());
}

// A spot that shows its knob's value is a pointer: from its hot point, on
// the spot's circle, out to the rim of the knob's body.
void size_pointer_spots(Edition const& ed, std::vector<PicPlan>& plan)
{
	for (PicPlan& p : plan)
	{
		JxvKnobSkin const* const turn = gui_rsc_find_knob_skin(ed.knob_arr, ed.nbr_knob, p.family.c_str());
		if (turn == nullptr || (p.role != "spn" && p.role != "sps"))
		{
			continue;
		}
		auto const body = std::find_if(plan.begin(), plan.end(), [&p] (PicPlan const& b) {
			return b.family == p.family && (b.frame >= 0 || b.role.empty());
		});
		if (body == plan.end())
		{
			throw std::runtime_error("No body picture for the knob spot " + p.name);
		}
		double const reach = knob_body_radius(body->size, body->hot_x, body->hot_y) - turn->spot_radius;
		p.size = Size { std::max(p.hot_x, 0) + std::max(2, int(std::ceil(reach))), std::max(2 * p.hot_y + 1, 3) };
	}
}

Size centred(int hot_x, int hot_y)
{
	return Size { std::max(2 * hot_x + 1, 3), std::max(2 * hot_y + 1, 3) };
}

Size main_size(GeomRow const& g)
{
	return Size { g.w, g.h };
}

Size aux_size(GeomRow const& g)
{
	return (g.aux_w > 0 && g.aux_h > 0) ? Size { g.aux_w, g.aux_h } : main_size(g);
}

// A switch's positions and a spin's or scroll bar's arrows and handle each
// take the clicks on their own picture: none may cover the others.
bool is_own_hit_part(PicPlan const& p)
{
	return (p.style == Style::SWITCH && p.frame >= 0) || p.style == Style::SPIN || p.style == Style::SCROLL;
}

// The first rule that applies gives the size. Keys follow the keyboard's
// own geometry; a face drawn at its skin box reaches the box's far corner;
// a picture placed at its skin box's corner spans the box, so
// the control's hit area and its picture agree, unless the picture is a
// part that takes its own clicks; frames and positions share
// the family's size; spots and knob parts are centred on their hot point;
// the remaining parts (graduations, covers, handles) take the family's
// auxiliary size.
Size resolve_size(Edition const& ed, PicPlan const& p)
{
	GeomRow const& g = *p.geom;
	if (p.style == Style::KEY)
	{
		std::optional<Size> const s = ed.key_size(p.family_nbr, p.hot_x, p.hot_y);
		if (!s)
		{
			throw std::runtime_error("No key of the keyboard uses " + p.name);
		}
		return *s;
	}
	if (g.face_at_box && p.box != nullptr && p.frame >= 0)
	{
		return Size { p.box->right + p.hot_x, p.box->bottom + p.hot_y };
	}
	if (p.box != nullptr && p.hot_x == -p.box->left && p.hot_y == -p.box->top && !is_own_hit_part(p))
	{
		return Size { p.box->right - p.box->left, p.box->bottom - p.box->top };
	}
	std::string const& r = p.role;
	if (p.frame >= 0)
	{
		return main_size(g);
	}
	if (r == "spn" || r == "sps")
	{
		return centred(p.hot_x, p.hot_y);
	}
	bool const part = (r == "h" || r == "s" || r == "p" || r == "a" || r == "o" || r == "top");
	if (p.style == Style::KNOB && part && p.hot_x > 0 && p.hot_y > 0)
	{
		return centred(p.hot_x, p.hot_y);
	}
	if (r.empty() || r == "h" || r == "s" || r.starts_with("up") || r.starts_with("dwn"))
	{
		return main_size(g);
	}
	return aux_size(g);
}

// A spin's parts end where its hit box ends, so that nothing of the spin
// is drawn where its clicks are not taken.
Size resolve_size_in_box(Edition const& ed, PicPlan const& p)
{
	Size s = resolve_size(ed, p);
	if (p.style == Style::SPIN && p.box != nullptr)
	{
		s.w = std::max(1, std::min(s.w, p.box->right + p.hot_x));
		s.h = std::max(1, std::min(s.h, p.box->bottom + p.hot_y));
	}
	return s;
}

}  // namespace

bool split_name(std::string const& name, std::string& family, std::string& role, int& family_nbr)
{
	std::size_t const first = name.find('_');
	if (first == std::string::npos || first + 1 >= name.size())
	{
		return false;
	}
	std::size_t const second = name.find('_', first + 1);
	family = name.substr(0, second);
	role = (second == std::string::npos) ? std::string() : name.substr(second + 1);
	std::string const nbr_txt = family.substr(first + 1);
	std::size_t n = 0;
	while (n < nbr_txt.size() && nbr_txt [n] >= '0' && nbr_txt [n] <= '9')
	{
		++n;
	}
	if (n == 0)
	{
		return false;
	}
	family_nbr = std::stoi(nbr_txt.substr(0, n));
	return true;
}

std::vector<PicPlan> make_plan(Edition const& ed)
{
	std::vector<PicPlan> plan;
	std::vector<int> row_use(std::size_t(ed.nbr_geom), 0);
	// Frames per family, and the geometry row each family took.
	std::map<std::string, int> frame_count;
	std::map<std::string, GeomRow const*> family_row;
	for (int i = 0; i < ed.nbr_pic; ++i)
	{
		mppi::GraphRscMixinPicRef const& ref = ed.pic_arr [i];
		PicPlan p;
		p.name = ref.name;
		p.hot_x = ref.hot_x;
		p.hot_y = ref.hot_y;
		if (!split_name(p.name, p.family, p.role, p.family_nbr))
		{
			throw std::runtime_error("Picture name without a family: " + p.name);
		}
		int k = 0;
		while (k < ed.nbr_geom && !row_has_family(ed.geom_arr [k], p.family))
		{
			++k;
		}
		if (k == ed.nbr_geom)
		{
			throw std::runtime_error("No geometry for the picture " + p.name);
		}
		++row_use [std::size_t(k)];
		p.geom = &ed.geom_arr [k];
		p.style = p.geom->style;
		p.box = find_box(ed, p.family);
		p.opaque = (p.style == Style::BACKGROUND);
		if (is_frame_role(p.role))
		{
			p.frame = frame_count [p.family]++;
		}
		family_row [p.family] = p.geom;
		p.size = resolve_size_in_box(ed, p);
		if (p.size.w < 1 || p.size.h < 1)
		{
			throw std::runtime_error("Empty size for the picture " + p.name);
		}
		plan.push_back(p);
	}
	for (int k = 0; k < ed.nbr_geom; ++k)
	{
		if (row_use [std::size_t(k)] == 0)
		{
			throw std::runtime_error(std::string("The geometry row ") + ed.geom_arr [k].name
				+ " serves no picture of the table");
		}
	}
	for (auto const& [family, row] : family_row)
	{
		int const n = frame_count.count(family) ? frame_count [family] : 0;
		if (n != row->nbr_frames)
		{
			throw std::runtime_error("The family " + family + " has " + std::to_string(n)
				+ " frames, its geometry row " + std::to_string(row->nbr_frames));
		}
	}
	for (PicPlan& p : plan)
	{
		p.nbr_frames = frame_count.count(p.family) ? frame_count [p.family] : 0;
	}
	size_pointer_spots(ed, plan);
	return plan;
}

double knob_body_radius(Size size, int hot_x, int hot_y)
{
	double const cx = std::clamp(hot_x, 0, size.w - 1) + 0.5;
	double const cy = std::clamp(hot_y, 0, size.h - 1) + 0.5;
	double const room = std::max(0.5, std::min(std::min(cx, size.w - cx), std::min(cy, size.h - cy)));
	return std::max(room - std::max(1.0, room * 0.12), 1.0);
}

void check_fonts(Edition const& ed)
{
	std::vector<int> use(std::size_t(ed.nbr_font_geom), 0);
	for (int i = 0; i < ed.nbr_font; ++i)
	{
		std::string const name = ed.font_arr [i];
		int found = -1;
		for (int k = 0; k < ed.nbr_font_geom; ++k)
		{
			if (name == ed.font_geom_arr [k].name)
			{
				found = k;
			}
		}
		if (found < 0)
		{
			throw std::runtime_error("No font row for the font " + name);
		}
		++use [std::size_t(found)];
	}
	for (int k = 0; k < ed.nbr_font_geom; ++k)
	{
		if (use [std::size_t(k)] == 0)
		{
			throw std::runtime_error(std::string("The font row ") + ed.font_geom_arr [k].name
				+ " serves no font of the table");
		}
	}
}

}  // namespace skin_gen
