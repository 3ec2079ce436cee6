#pragma once

#include "basic/SharedPtr.h"
#include "mppi/editor/GraphRscMixinPicRef.h"
#include "pengui/FontInterface.h"
#include "pengui/PicDataDeferred.h"
#include "pengui/Picture.h"

#include <map>
#include <string>
#include <vector>

namespace mppi
{

// Loads and holds the pictures and fonts of an editor. Picture names go into
// one table shared by every instance, so all of them must load the same
// picture table. A picture's header is read with its table, its pixels only
// when the editor first shows (graph_rsc_load_pixels) or draws it, so an
// instance whose editor stays shut never holds them. Main thread only.
class GraphRscMixin
{
public:
	GraphRscMixin() = default;
	GraphRscMixin(GraphRscMixin const&) = delete;
	GraphRscMixin& operator=(GraphRscMixin const&) = delete;
	virtual ~GraphRscMixin() = default;

	// 0, or -1 at the first row the factory answers nothing for; the rows
	// before it stay loaded. The factories' exceptions pass through.
	int graph_rsc_load_pic(GraphRscMixinPicRef const* refs, int n);
	int graph_rsc_load_font(char const* const* names, int n);
	// The pixels of every picture of the table, once; the factory's
	// exceptions pass through.
	void graph_rsc_load_pixels();

	// Unknown indices and names give an empty picture, which draws nothing.
	pengui::Picture const& get_pic(long index) const;
	pengui::Picture const& get_pic(char const* name) const;
	// -1 for a name no table registered.
	static int get_pic_index(char const* name);
	// Null for an unknown index.
	pengui::FontInterface const* get_font(long index) const;

	int get_nbr_pic() const { return int(_pic_arr.size()); }
	int get_nbr_pic_data() const { return int(_pic_data_arr.size()); }
	// Pictures whose pixels are read.
	int get_nbr_pic_loaded() const;

private:
	std::vector<basic::SharedPtr<pengui::PicDataDeferred>> _pic_data_arr;
	std::vector<pengui::Picture> _pic_arr;
	std::vector<basic::SharedPtr<pengui::FontInterface const>> _font_arr;

	static std::map<std::string, int> _pic_ref_map;
};

}  // namespace mppi
