#include "brn/zwin/PngLoader.h"

#include "brn/zlog/LogMsg.h"
#include "brn/zwin/Bitmap.h"
#include "brn/zwin/PixArgbBE.h"
#include "brn/zwin/png_decode.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace brn::zwin
{

namespace
{

struct FileCloser
{
	void operator()(FILE* f) const { std::fclose(f); }
};

// Hands a decoded buffer to the bitmap; frees it whatever happens.
bool finish(Bitmap& bitmap, int ret, brn_zwin_png_out& out, char const* src)
{
	std::unique_ptr<unsigned char, decltype(&std::free)> pix(out.pix_ptr, &std::free);
	if (ret != BRN_ZWIN_PNG_OK)
	{
		char const* const why =
			  (ret == BRN_ZWIN_PNG_TOO_LARGE) ? "image too large"
			: (ret == BRN_ZWIN_PNG_NO_MEMORY) ? "out of memory"
			: out.msg;
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "PngLoader : %1% : %2%", src, why);
		return false;
	}
	Bitmap scratch;
	scratch.resize(out.width, out.height);
	PixArgbBE const* const be_ptr = reinterpret_cast<PixArgbBE const*>(pix.get());
	unsigned long const nbr = out.width * out.height;
	PixArgbLE* const dst_ptr = scratch.data();
	for (unsigned long i = 0; i < nbr; ++i)
	{
		dst_ptr [i] = be_ptr [i];
	}
	bitmap.swap(scratch);
	return true;
}

}  // namespace

bool PngLoader::read_png(Bitmap& bitmap, std::string const& path)
{
	std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
	if (!file)
	{
		return false;
	}
	unsigned char sig [8];
	if (std::fread(sig, 1, sizeof(sig), file.get()) != sizeof(sig) || png_sig_cmp(sig, 0, sizeof(sig)) != 0)
	{
		return false;
	}
	brn_zwin_png_out out;
	int const ret = brn_zwin_png_decode(file.get(), nullptr, 0, MAX_SIDE, MAX_PIXELS, &out);
	return finish(bitmap, ret, out, path.c_str());
}

bool PngLoader::read_png(Bitmap& bitmap, unsigned char const* data_ptr, unsigned long length)
{
	if (data_ptr == nullptr || length == 0)
	{
		return false;
	}
	unsigned long const nbr_sig = (length < 8) ? length : 8;
	if (png_sig_cmp(data_ptr, 0, nbr_sig) != 0)
	{
		return false;
	}
	brn_zwin_png_out out;
	int const ret = brn_zwin_png_decode(nullptr, data_ptr, length, MAX_SIDE, MAX_PIXELS, &out);
	return finish(bitmap, ret, out, "memory");
}

}  // namespace brn::zwin
