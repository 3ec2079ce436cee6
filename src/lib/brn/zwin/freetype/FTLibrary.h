#pragma once

#include "brn/util/SingletonBase.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace brn::zwin
{

// One FreeType library per text thread: FreeType objects are never shared
// between the user-input thread and the video thread.
class FTLibrary
:	public util::SingletonBase<FTLibrary>
{
	friend class util::SingletonBase<FTLibrary>;

public:
	~FTLibrary() override = default;

	void register_user_input_thread();
	void register_video_thread();
	void unregister_user_input_thread();
	void unregister_video_thread();

	// The calling thread's library; null on any other thread.
	FT_Library get() const;

private:
	FTLibrary() = default;

	static FT_Library init_library();

	long _user_input_thread_id = 0;
	long _video_thread_id = 0;
	FT_Library _user_input_lib = nullptr;
	FT_Library _video_lib = nullptr;
};

}  // namespace brn::zwin
