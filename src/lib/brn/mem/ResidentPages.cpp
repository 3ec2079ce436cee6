/*
 * Keeps a pool block together with its requested size, because the pool needs both to take it
 * back.
 */
#include "brn/mem/ResidentPages.h"

#include "brn/mem/PagePool.h"

namespace brn::mem
{

int ResidentPages::allocate(size_t nbr_bytes)
{
	// The old contents are lost even if the new request fails.
	release();
	if (nbr_bytes == 0)
	{
		return 0;
	}
	_data_ptr = PagePool::use_instance().take(nbr_bytes);
	if (_data_ptr == nullptr)
	{
		return -1;
	}
	_size = nbr_bytes;
	return 0;
}

void ResidentPages::release()
{
	PagePool::use_instance().give_back(_data_ptr, _size);
	_data_ptr = nullptr;
	_size = 0;
}

}  // namespace brn::mem
