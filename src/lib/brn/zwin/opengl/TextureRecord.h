#pragma once

#include "brn/zwin/PixArgbLE.h"

#include <cstdint>

namespace brn::zwin
{

// One GL texture, shared by every Image copy that draws it. The count is a
// plain integer: images live on the video thread only.
class TextureRecord
{
public:
	// GL_TEXTURE_RECTANGLE: coordinates count in pixels.
	static constexpr uint32_t TARGET_RECTANGLE = 0x84F5;

	TextureRecord() = default;
	TextureRecord(PixArgbLE* buf_ptr, bool owns_flag) : _buf_ptr(buf_ptr), _owns_flag(owns_flag) {}
	~TextureRecord() { if (_owns_flag) { delete [] _buf_ptr; } }

	TextureRecord(TextureRecord const&) = delete;
	TextureRecord& operator=(TextureRecord const&) = delete;

	uint32_t _name = 0;
	uint32_t _target = 0;
	int32_t _count = 1;
	// Kept as long as the texture, as the upload's source.
	PixArgbLE* _buf_ptr = nullptr;
	bool _owns_flag = false;
};

}  // namespace brn::zwin
