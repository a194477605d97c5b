// Keeps the objects library non-empty until its verb families arrive.
namespace korven::objects {
}  // namespace korven::objects
