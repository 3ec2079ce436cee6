/*
 * Carries a whole bitmap from the GUI thread to the video thread as a single atom. set only notes
 * the size and the pixel address, signal packs width, height and pixels into the pending
 * transaction, and do_signal_proc unpacks them into _bitmap on the video thread before calling the
 * owner's handler. The noted pixels must stay valid from set until signal returns, but no longer.
 */
#pragma once

#include "brn/zani/TransactionMaster.h"
#include "brn/zlog/LogMsg.h"
#include "brn/zwin/Bitmap.h"
#include "brn/zwin/PixArgbLE.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace brn::zani
{

// Pixels handed to the video thread in one atom, without keyframes. The GUI
// side points at pixels its caller owns; signal copies them into the atom.
template <class Owner>
class TypeBitmap
{
public:
	typedef void (Owner::*Handler)();

	TypeBitmap(Owner& owner, Handler changed) : _owner(owner), _changed_handler(changed) {}
	virtual ~TypeBitmap() = default;

	TypeBitmap(TypeBitmap const&) = delete;
	TypeBitmap& operator=(TypeBitmap const&) = delete;

	// GUI thread.
	void set(uint32_t width, uint32_t height, zwin::PixArgbLE const* pixels_ptr)
	{
		_width = width;
		_height = height;
		_pixels_ptr = pixels_ptr;
	}
	// False, sending nothing, when the pixels would not fit one atom.
	bool signal();

	// Video thread.
	zwin::Bitmap const& get_bitmap() const { return _bitmap; }

private:
	static void do_signal_proc(void* obj_ptr, unsigned long len, unsigned char const* payload_ptr);

	Owner& _owner;
	Handler _changed_handler;
	uint32_t _width = 0;
	uint32_t _height = 0;
	zwin::PixArgbLE const* _pixels_ptr = nullptr;
	zwin::Bitmap _bitmap;
};

template <class Owner>
bool TypeBitmap<Owner>::signal()
{
	// The 64-bit product keeps a size such as 65536 x 65536 from wrapping to 0 and passing the
	// limit check.
	const uint64_t pix_size = uint64_t(_width) * _height * sizeof(zwin::PixArgbLE);
	const uint64_t len = 2 * sizeof(uint32_t) + pix_size;
	if (len > Transaction::MAX_PAYLOAD_SIZE)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "zani Bitmap too large for a transaction: %1% x %2%", _width, _height);
		return false;
	}
	std::vector<unsigned char> payload(len);
	std::memcpy(payload.data(), &_width, sizeof(uint32_t));
	std::memcpy(payload.data() + sizeof(uint32_t), &_height, sizeof(uint32_t));
	// An empty bitmap may come with a null pixel pointer; it still sends its size.
	if (pix_size > 0)
	{
		std::memcpy(payload.data() + 2 * sizeof(uint32_t), _pixels_ptr, pix_size);
	}
	return TransactionMaster::use().push(&do_signal_proc, this, len, payload.data());
}

template <class Owner>
void TypeBitmap<Owner>::do_signal_proc(void* obj_ptr, unsigned long len, unsigned char const* payload_ptr)
{
	auto& obj = *static_cast<TypeBitmap*>(obj_ptr);
	uint32_t width = 0;
	uint32_t height = 0;
	std::memcpy(&width, payload_ptr, sizeof(uint32_t));
	std::memcpy(&height, payload_ptr + sizeof(uint32_t), sizeof(uint32_t));
	const uint64_t pix_size = uint64_t(width) * height * sizeof(zwin::PixArgbLE);
	// Sized before the copy, so the destination has room for the pixels.
	obj._bitmap.resize(width, height);
	// Pixels are copied only if the payload really holds them all. The handler runs in either case
	// and must not be null.
	if (pix_size > 0 && len >= 2 * sizeof(uint32_t) + pix_size)
	{
		std::memcpy(obj._bitmap.data(), payload_ptr + 2 * sizeof(uint32_t), pix_size);
	}
	(obj._owner.*obj._changed_handler)();
}

}  // namespace brn::zani
