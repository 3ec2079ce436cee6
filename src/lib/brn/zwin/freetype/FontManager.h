#pragma once

#include "brn/util/SingletonBase.h"

#include <map>
#include <string>
#include <utility>

namespace brn::zwin
{

class Font;
class OpenGLEngine;

// Fonts by PostScript name and size, one table per text thread. Owns them
// until release_all.
class FontManager
:	public util::SingletonBase<FontManager>
{
	friend class util::SingletonBase<FontManager>;

public:
	~FontManager() override;

	void register_user_input_thread();
	void register_video_thread();

	// Null on an unregistered thread (logged) and when no face opens, not
	// even the fallback one: callers then draw nothing.
	Font* get_font(std::string const& name, float size);
	Font* get_font_for_thread(Font const& font);

	void release(OpenGLEngine& engine);
	void release_all();

private:
	typedef std::pair<std::string, float> Key;
	typedef std::map<Key, Font*> FontMap;

	FontManager();

	FontMap* find_table();

	long _user_input_thread_id;
	long _video_thread_id;
	FontMap _user_input_map;
	FontMap _video_map;
};

}  // namespace brn::zwin
