// The terminal seen from the host: whether output is a console, its size, raw keys, signals.
namespace zel {}  // namespace zel
