// StatusConsole: the screen model and its rendering onto the host.
namespace zel {}  // namespace zel
