/*
 * Owns the pool that the cell lists draw from, together with the memory manager that feeds it.
 */
#include "brn/zani/CellPoolWrapper.h"

namespace brn::zani
{

CellPoolWrapper::CellPoolWrapper()
:	_pool(_mem_mgr)
{
}

CellPoolWrapper::~CellPoolWrapper()
{
	// Done while _mem_mgr still exists, since the pool was built on it.
	_pool.erase_all_zones();
}

}  // namespace brn::zani
