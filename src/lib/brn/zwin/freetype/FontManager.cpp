/*
 * Hands out fonts by requested name and size from a separate table for each of two registered
 * threads, as a FreeType face must not be used by both at once. A thread registers before it asks.
 * Fonts are built on first request and their pointers stay good until release_all, which has to
 * run while the FreeType libraries are still open.
 */
#include "brn/zwin/freetype/FontManager.h"

#include "brn/sys/ThreadMgr.h"
#include "brn/zlog/LogMsg.h"
#include "brn/zwin/freetype/Font.h"

#include <exception>

namespace brn::zwin
{

FontManager::FontManager()
:	_user_input_thread_id(sys::ThreadMgr::get_invalid_thread_id())
,	_video_thread_id(sys::ThreadMgr::get_invalid_thread_id())
{
}

// Fonts left at exit stay: their libraries may already be shut down.
FontManager::~FontManager() = default;

void FontManager::register_user_input_thread()
{
	_user_input_thread_id = sys::ThreadMgr::get_current_thread_id();
}

void FontManager::register_video_thread()
{
	_video_thread_id = sys::ThreadMgr::get_current_thread_id();
}

FontManager::FontMap* FontManager::find_table()
{
	const long tid = sys::ThreadMgr::get_current_thread_id();
	if (tid == _user_input_thread_id)
	{
		return &_user_input_map;
	}
	if (tid == _video_thread_id)
	{
		return &_video_map;
	}
	return nullptr;
}

Font* FontManager::get_font(std::string const& name, float size)
{
	FontMap* map_ptr = find_table();
	if (map_ptr == nullptr)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "FontManager : font %1% asked for on an unregistered thread.", name.c_str());
		return nullptr;
	}
	const Key key(name, size);
	auto it = map_ptr->find(key);
	if (it != map_ptr->end())
	{
		return it->second;
	}
	Font* font_ptr = nullptr;
	try
	{
		font_ptr = new Font(name, size);
	}
	catch (std::bad_alloc const&)
	{
		// Rethrown first, since the next handler would also catch it and report an absent font.
		throw;
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "FontManager : %1%", e.what());
		// Nothing is stored on failure, so a later request tries again.
		return nullptr;
	}
	(*map_ptr)[key] = font_ptr;
	return font_ptr;
}

Font* FontManager::get_font_for_thread(Font const& font)
{
	if (font.get_thread_id() == sys::ThreadMgr::get_current_thread_id())
	{
		return const_cast<Font*>(&font);
	}
	// The font keeps the requested name, so this lookup also works for a font drawn in the
	// fallback face.
	return get_font(font.get_name(), font.get_size());
}

void FontManager::release(OpenGLEngine& engine)
{
	for (auto& entry : _video_map)
	{
		entry.second->release(engine);
	}
}

void FontManager::release_all()
{
	for (FontMap* map_ptr : { &_user_input_map, &_video_map })
	{
		for (auto& entry : *map_ptr)
		{
			delete entry.second;
		}
		map_ptr->clear();
	}
}

}  // namespace brn::zwin
