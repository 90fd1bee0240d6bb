#pragma once
// The chain's templates: every ball kind and colour, the overlays and the
// effects, registered by path, and the registry that points at them.
class MonoUtils;

namespace scenes {

// Registers every chain template with engine::Templates.
void RegisterChainTemplates();
// Points a registry at the registered templates, as the scene's editor did.
void FillChainRegistry(MonoUtils& registry);

}  // namespace scenes
