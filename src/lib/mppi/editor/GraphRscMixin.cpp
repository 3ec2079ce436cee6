/*
 * Fills the picture and font tables row by row and answers lookups by index or name. Each picture
 * is first wrapped in deferred data, whose pixels graph_rsc_load_pixels reads later. A name goes
 * through the shared map to an index, which is then checked against this instance's own array.
 */
#include "mppi/editor/GraphRscMixin.h"

#include "pengui/FontFactory.h"

#include <algorithm>
#include <cstddef>

namespace mppi
{

std::map<std::string, int> GraphRscMixin::_pic_ref_map;

namespace
{

pengui::Picture const empty_pic;

}  // namespace

int GraphRscMixin::graph_rsc_load_pic(GraphRscMixinPicRef const* refs, int n)
{
	// A null table or a negative count becomes zero rows, which empties both arrays.
	n = (refs != nullptr) ? std::max(n, 0) : 0;
	_pic_data_arr.resize(std::size_t(n));
	_pic_arr.resize(std::size_t(n));
	for (int i = 0; i < n; ++i)
	{
		GraphRscMixinPicRef const& ref = refs [i];
		basic::SharedPtr<pengui::PicDataDeferred> data(new pengui::PicDataDeferred(ref.name));
		if (!data)
		{
			return -1;
		}
		_pic_data_arr [std::size_t(i)] = data;
		pengui::Picture& pic = _pic_arr [std::size_t(i)];
		pic.set_data(*data);
		pic.set_hot(pengui::Coord2D(ref.hot_x, ref.hot_y));
		// A name repeated in the table keeps its last row: at rows 2 and 5 it resolves to 5.
		_pic_ref_map [ref.name] = i;
	}
	return 0;
}

int GraphRscMixin::graph_rsc_load_font(char const* const* names, int n)
{
	n = (names != nullptr) ? std::max(n, 0) : 0;
	_font_arr.resize(std::size_t(n));
	pengui::FontFactory& factory = pengui::FontFactory::get_instance();
	for (int i = 0; i < n; ++i)
	{
		basic::SharedPtr<pengui::FontInterface const> font(factory.create(names [i]));
		if (!font)
		{
			return -1;
		}
		_font_arr [std::size_t(i)] = font;
	}
	return 0;
}

void GraphRscMixin::graph_rsc_load_pixels()
{
	// Rows after a failed table load have no data.
	for (auto const& data : _pic_data_arr)
	{
		if (data)
		{
			data->load();
		}
	}
}

int GraphRscMixin::get_nbr_pic_loaded() const
{
	return int(std::count_if(_pic_data_arr.begin(), _pic_data_arr.end(),
		[] (auto const& data) { return data && data->is_loaded(); }));
}

pengui::Picture const& GraphRscMixin::get_pic(long index) const
{
	// This range check also absorbs the -1 of an unknown name, so the name overload needs no test
	// of its own.
	return (index >= 0 && index < long(_pic_arr.size())) ? _pic_arr [std::size_t(index)] : empty_pic;
}

pengui::Picture const& GraphRscMixin::get_pic(char const* name) const
{
	return get_pic(get_pic_index(name));
}

int GraphRscMixin::get_pic_index(char const* name)
{
	if (name == nullptr)
	{
		return -1;
	}
	auto const it = _pic_ref_map.find(name);
	return (it != _pic_ref_map.end()) ? it->second : -1;
}

pengui::FontInterface const* GraphRscMixin::get_font(long index) const
{
	return (index >= 0 && index < long(_font_arr.size())) ? _font_arr [std::size_t(index)].get() : nullptr;
}

}  // namespace mppi
