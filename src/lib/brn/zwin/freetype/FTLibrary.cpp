/*
 * Keeps one FreeType library for each of two registered threads and hands the calling thread its
 * own. Registering creates the library once and records the thread id that get compares;
 * unregistering closes the library, so fonts made with it have to go first.
 */
#include "brn/zwin/freetype/FTLibrary.h"

#include "brn/sys/ThreadMgr.h"

namespace brn::zwin
{

// A second registration keeps the library: fonts made with it stay valid.
void FTLibrary::register_user_input_thread()
{
	if (_user_input_lib == nullptr)
	{
		_user_input_lib = init_library();
	}
	_user_input_thread_id = sys::ThreadMgr::get_current_thread_id();
}

void FTLibrary::register_video_thread()
{
	if (_video_lib == nullptr)
	{
		_video_lib = init_library();
	}
	_video_thread_id = sys::ThreadMgr::get_current_thread_id();
}

void FTLibrary::unregister_user_input_thread()
{
	if (_user_input_lib != nullptr)
	{
		FT_Done_FreeType(_user_input_lib);
		_user_input_lib = nullptr;
	}
}

void FTLibrary::unregister_video_thread()
{
	if (_video_lib != nullptr)
	{
		FT_Done_FreeType(_video_lib);
		_video_lib = nullptr;
	}
}

FT_Library FTLibrary::get() const
{
	const long tid = sys::ThreadMgr::get_current_thread_id();
	if (tid == _user_input_thread_id)
	{
		return _user_input_lib;
	}
	if (tid == _video_thread_id)
	{
		return _video_lib;
	}
	return nullptr;
}

FT_Library FTLibrary::init_library()
{
	FT_Library lib = nullptr;
	if (FT_Init_FreeType(&lib) != 0)
	{
		// A failed start leaves null, so the next registration tries again.
		lib = nullptr;
	}
	return lib;
}

}  // namespace brn::zwin
