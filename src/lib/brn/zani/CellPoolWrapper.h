#pragma once

#include "brn/mem/mmgr/CellPool.h"
#include "brn/util/SingletonBase.h"
#include "brn/zani/CellGeneric.h"
#include "brn/zani/MemMgrAutoGrow.h"

namespace brn::zani
{

// The keyframe lists' shared cell pool. Video thread only: no lock.
class CellPoolWrapper
:	public util::SingletonBase<CellPoolWrapper>
{
	friend class util::SingletonBase<CellPoolWrapper>;

public:
	typedef mem::mmgr::CellPool<CellGeneric> Pool;

	~CellPoolWrapper() override;

	Pool& use() { return _pool; }
	MemMgrAutoGrow const& get_mem_mgr() const { return _mem_mgr; }

private:
	CellPoolWrapper();

	MemMgrAutoGrow _mem_mgr;
	Pool _pool;
};

}  // namespace brn::zani
