#pragma once

#include <cstdint>
#include <string>

namespace brn::zwin
{
class Bitmap;
}

namespace brn::pinst
{

class Engine;

// A widget's picture: the script names it without its ".png" ending, the
// engine reads the bytes (resource or file) and they are decoded with
// premultiplied alpha; one that is missing or no picture is told. GUI
// thread.
class ResourceImage
{
public:
	enum Result : int32_t
	{
		Result_OK = 0,
		// Nothing read: the caller keeps what it has.
		Result_UNREAD,
		// Read, but not a picture: the bitmap is left empty.
		Result_UNDECODED
	};

	ResourceImage() = delete;

	static Result load(zwin::Bitmap& bitmap, Engine& engine, std::string const& path);
};

}  // namespace brn::pinst
