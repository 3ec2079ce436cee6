/*
 * Looks cursors up by name and hot spot in a map that owns them; the first request for a key loads
 * the image and builds the cursor.
 */
#include "brn/zwin/CursorManager.h"

#include "brn/zwin/Bitmap.h"
#include "brn/zwin/Cursor.h"
#include "brn/zwin/ImageLoader.h"

namespace brn::zwin
{

bool CursorManager::Key::operator<(Key const& other) const
{
	if (_name != other._name)
	{
		return _name < other._name;
	}
	if (_hot_spot._x != other._hot_spot._x)
	{
		return _hot_spot._x < other._hot_spot._x;
	}
	return _hot_spot._y < other._hot_spot._y;
}

CursorManager::~CursorManager()
{
	release_all();
}

Cursor* CursorManager::get(Key const& key)
{
	auto const it = _cursor_map.find(key);
	if (it != _cursor_map.end())
	{
		return it->second;
	}
	Bitmap bitmap;
	if (! ImageLoader::use_instance().load(bitmap, key._name, true))
	{
		return nullptr;
	}
	// Made only after the image has loaded, so the map never holds a null.
	Cursor* const cursor_ptr = new Cursor(bitmap, key._hot_spot);
	_cursor_map.emplace(key, cursor_ptr);
	return cursor_ptr;
}

Cursor* CursorManager::get(std::string const& name, zgeo::Point const& hot_spot)
{
	return get(Key(name, hot_spot));
}

// Pointers handed out by get dangle after this.
void CursorManager::release_all()
{
	for (auto& entry : _cursor_map)
	{
		delete entry.second;
	}
	_cursor_map.clear();
}

}  // namespace brn::zwin
