#include "brn/zani/CachePool.h"

#include "brn/zani/GraphicContext.h"
#include "brn/zwin/opengl/Cache.h"

namespace brn::zani
{

// Out of line: the cache and the context are complete only here.
CachePool::Item::Item() = default;
CachePool::Item::~Item() = default;

void CachePool::release(zwin::OpenGLEngine& engine)
{
	const auto it = _engine_map.find(&engine);
	if (it == _engine_map.end())
	{
		return;
	}
	for (ItemPool& pool : *it->second)
	{
		pool.clear_all();
	}
}

CachePool::CellPoolArr& CachePool::use_pools(zwin::OpenGLEngine& engine)
{
	std::unique_ptr<CellPoolArr>& arr_aptr = _engine_map [&engine];
	if (! arr_aptr)
	{
		arr_aptr = std::make_unique<CellPoolArr>();
	}
	return *arr_aptr;
}

}  // namespace brn::zani
