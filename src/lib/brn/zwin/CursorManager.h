#pragma once

#include "brn/util/SingletonBase.h"
#include "brn/zgeo/Point.h"

#include <map>
#include <string>

namespace brn::zwin
{

class Cursor;

// Each cursor image is loaded once, per hot spot, and kept for the run.
// GUI thread.
class CursorManager
:	public util::SingletonBase<CursorManager>
{
	friend class util::SingletonBase<CursorManager>;

public:
	class Key
	{
	public:
		Key(std::string const& name, zgeo::Point const& hot_spot) : _name(name), _hot_spot(hot_spot) {}

		// By name (byte-wise), then hot-spot x, then y.
		bool operator<(Key const& other) const;

		std::string _name;
		zgeo::Point _hot_spot;
	};

	~CursorManager() override;

	// Null when the image cannot be loaded; nothing is kept then, so a
	// later call tries again.
	Cursor* get(Key const& key);
	Cursor* get(std::string const& name, zgeo::Point const& hot_spot);
	void release_all();
	size_t get_nbr_cursors() const { return _cursor_map.size(); }

private:
	CursorManager() = default;

	std::map<Key, Cursor*> _cursor_map;
};

}  // namespace brn::zwin
