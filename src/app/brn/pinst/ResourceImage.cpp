/*
 * Reads a picture's bytes through the engine and decodes them into a bitmap of its own, which is
 * swapped into the caller's only once decoding has succeeded.
 */
#include "brn/pinst/ResourceImage.h"

#include "brn/pinst/Engine.h"
#include "brn/zwin/Bitmap.h"
#include "brn/zwin/ImageLoader.h"

#include <vector>

namespace brn::pinst
{

ResourceImage::Result ResourceImage::load(zwin::Bitmap& bitmap, Engine& engine, std::string const& path)
{
	std::vector<unsigned char> bytes;
	if (engine.download_to_memory(bytes, path + ".png") != 0)
	{
		engine.tell_bad_picture(path + ".png", "it shows nothing");
		return Result_UNREAD;
	}
	zwin::Bitmap decoded;
	if (bytes.empty() || ! zwin::ImageLoader::use_instance().load(decoded, bytes.data(), bytes.size(), true))
	{
		engine.tell_bad_picture(path + ".png", "it shows nothing");
		// Swapping with an empty bitmap drops the caller's former picture.
		zwin::Bitmap empty;
		bitmap.swap(empty);
		return Result_UNDECODED;
	}
	bitmap.swap(decoded);
	return Result_OK;
}

}  // namespace brn::pinst
