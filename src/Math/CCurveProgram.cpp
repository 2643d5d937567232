/*
 * Flattens a tree of curve combinations and compositions into one list of small steps and
 * evaluates it with a value v and a short stack. A build clears the program, classifies the
 * members, emits their steps, fusing neighbours where a joint step exists, and finishes by
 * choosing the mode and the dispatch numbers. Nested nodes are taken in by copying their steps
 * when these are current and fit. Steps refer to constants, functions and surfaces by address, so
 * those objects must be alive whenever the program runs. A build beyond the limits keeps no steps,
 * and Run needs at least one.
 */
#include "Math/CCurveProgram.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>

#include "Math/CConstant.h"
#include "Math/CFunctionsComposition.h"
#include "Math/FunctionsLibrary.h"
#include "Math/TFunction.h"
#include "Math/TNFunctionsCombination.h"

namespace Vexa::Math {

// The steps, each once: its name and what it does. v is the value on top,
// stack[] the values waiting under it, x the argument; "push" moves v onto
// the stack, "pop" takes the value under v. The operands of each arithmetic
// step are in the order of the general path's members (kXSum is x + v, kSum
// pop + v), and the four operations come in the same order in every family.
#define VEXA_CURVE_STEPS(STEP)                                                                              \
  /* push, v = x */                                                                                         \
  STEP(LoadX, stack[n++] = v; v = x;)                                                                       \
  /* push, v = c */                                                                                         \
  STEP(LoadConstant, stack[n++] = v; v = *step->constant;)                                                  \
  /* v op x */                                                                                              \
  STEP(SumX, v = v + x;)                                                                                    \
  STEP(DifferenceX, v = v - x;)                                                                             \
  STEP(ProductX, v = v * x;)                                                                                \
  STEP(DivisionX, v = v / x;)                                                                               \
  /* v op c */                                                                                              \
  STEP(SumConstant, v = v + *step->constant;)                                                               \
  STEP(DifferenceConstant, v = v - *step->constant;)                                                        \
  STEP(ProductConstant, v = v * *step->constant;)                                                           \
  STEP(DivisionConstant, v = v / *step->constant;)                                                          \
  /* x op v */                                                                                              \
  STEP(XSum, v = x + v;)                                                                                    \
  STEP(XDifference, v = x - v;)                                                                             \
  STEP(XProduct, v = x * v;)                                                                                \
  STEP(XDivision, v = x / v;)                                                                               \
  /* c op v */                                                                                              \
  STEP(ConstantSum, v = *step->constant + v;)                                                               \
  STEP(ConstantDifference, v = *step->constant - v;)                                                        \
  STEP(ConstantProduct, v = *step->constant * v;)                                                           \
  STEP(ConstantDivision, v = *step->constant / v;)                                                          \
  /* pop op v */                                                                                            \
  STEP(Sum, v = stack[--n] + v;)                                                                            \
  STEP(Difference, v = stack[--n] - v;)                                                                     \
  STEP(Product, v = stack[--n] * v;)                                                                        \
  STEP(Division, v = stack[--n] / v;)                                                                       \
  STEP(Negate, v = -v;)                                                                                     \
  STEP(Square, v = v * v;)                                                                                  \
  STEP(Unary, if (kCalls) v = step->unary(v);)                                                              \
  /* v = c */                                                                                               \
  STEP(ReplaceConstant, v = *step->constant;)                                                               \
  STEP(Binary, if (kCalls) v = step->binary(stack[--n], v);)                                                \
  STEP(Surface, if (kCalls) v = step->surface->GetValue(stack[--n], v);)                                    \
  /* push, v = member(x) */                                                                                 \
  STEP(CallX, stack[n++] = v; if (kCalls) v = step->function->GetValue(x);)                                 \
  /* v = member(v) */                                                                                       \
  STEP(CallValue, if (kCalls) v = step->function->GetValue(v);)                                             \
  /* around the steps of a nested node that a chain applies to v: x = v, then back */                       \
  STEP(EnterArgument, stack[n++] = x; x = v;)                                                               \
  STEP(LeaveArgument, --n; x = stack[--n];)                                                                 \
  /* kLoadX, then kSumX...: push, v = x op x */                                                             \
  STEP(LoadXSumX, stack[n++] = v; v = x + x;)                                                               \
  STEP(LoadXDifferenceX, stack[n++] = v; v = x - x;)                                                        \
  STEP(LoadXProductX, stack[n++] = v; v = x * x;)                                                           \
  STEP(LoadXDivisionX, stack[n++] = v; v = x / x;)                                                          \
  /* kLoadX, then kSumConstant...: push, v = x op c */                                                      \
  STEP(LoadXSumConstant, stack[n++] = v; v = x + *step->constant;)                                          \
  STEP(LoadXDifferenceConstant, stack[n++] = v; v = x - *step->constant;)                                   \
  STEP(LoadXProductConstant, stack[n++] = v; v = x * *step->constant;)                                      \
  STEP(LoadXDivisionConstant, stack[n++] = v; v = x / *step->constant;)                                     \
  /* kLoadX, then kUnary */                                                                                 \
  STEP(LoadXUnary, stack[n++] = v; if (kCalls) v = step->unary(x);)                                         \
  /* kLoadConstant, then kSumX...: push, v = c op x */                                                      \
  STEP(LoadConstantSumX, stack[n++] = v; v = *step->constant + x;)                                          \
  STEP(LoadConstantDifferenceX, stack[n++] = v; v = *step->constant - x;)                                   \
  STEP(LoadConstantProductX, stack[n++] = v; v = *step->constant * x;)                                      \
  STEP(LoadConstantDivisionX, stack[n++] = v; v = *step->constant / x;)                                     \
  /* kLoadXSumConstant..., then kSumConstant...: push, v = (x op c) op c2 */                                \
  STEP(LoadXSumConstantSumConstant, stack[n++] = v; v = (x + *step->constant) + *step->constant2;)          \
  STEP(LoadXSumConstantDifferenceConstant, stack[n++] = v; v = (x + *step->constant) - *step->constant2;)   \
  STEP(LoadXSumConstantProductConstant, stack[n++] = v; v = (x + *step->constant) * *step->constant2;)      \
  STEP(LoadXSumConstantDivisionConstant, stack[n++] = v; v = (x + *step->constant) / *step->constant2;)     \
  STEP(LoadXDifferenceConstantSumConstant, stack[n++] = v; v = (x - *step->constant) + *step->constant2;)   \
  STEP(LoadXDifferenceConstantDifferenceConstant, stack[n++] = v;                                           \
       v = (x - *step->constant) - *step->constant2;)                                                       \
  STEP(LoadXDifferenceConstantProductConstant, stack[n++] = v;                                              \
       v = (x - *step->constant) * *step->constant2;)                                                       \
  STEP(LoadXDifferenceConstantDivisionConstant, stack[n++] = v;                                             \
       v = (x - *step->constant) / *step->constant2;)                                                       \
  STEP(LoadXProductConstantSumConstant, stack[n++] = v; v = (x * *step->constant) + *step->constant2;)      \
  STEP(LoadXProductConstantDifferenceConstant, stack[n++] = v;                                              \
       v = (x * *step->constant) - *step->constant2;)                                                       \
  STEP(LoadXProductConstantProductConstant, stack[n++] = v; v = (x * *step->constant) * *step->constant2;)  \
  STEP(LoadXProductConstantDivisionConstant, stack[n++] = v; v = (x * *step->constant) / *step->constant2;) \
  STEP(LoadXDivisionConstantSumConstant, stack[n++] = v; v = (x / *step->constant) + *step->constant2;)     \
  STEP(LoadXDivisionConstantDifferenceConstant, stack[n++] = v;                                             \
       v = (x / *step->constant) - *step->constant2;)                                                       \
  STEP(LoadXDivisionConstantProductConstant, stack[n++] = v; v = (x / *step->constant) * *step->constant2;) \
  STEP(LoadXDivisionConstantDivisionConstant, stack[n++] = v; v = (x / *step->constant) / *step->constant2;)

// The order of the list fixes both the enumerator values and, further down, the positions in the
// jump table. Finish casts numbers up to twice kCount minus one to unsigned char, which leaves
// room for at most 128 steps.
#define VEXA_STEP_NAME(name, ...) k##name,
enum class CCurveProgram::EStep : unsigned char { VEXA_CURVE_STEPS(VEXA_STEP_NAME) kCount };
#undef VEXA_STEP_NAME

namespace {

// The families the builder finds by offset, in the same order.
template <class EStep>
constexpr int Offset(EStep a, EStep b) {
  return static_cast<int>(a) - static_cast<int>(b);
}

}  // namespace

namespace {

// Clear takes a new number for every rebuild, so a stamp that an enclosing program recorded in
// m_dependencies differs from the nested program's own once that was rebuilt. Relaxed order is
// enough, because only the uniqueness of the number matters.
std::atomic<std::uint64_t> g_nextStamp{1};

// The order matches the families of steps and kNone is 0, so an operation's offset within its
// family is its value minus 1: kProduct is 3 and sits 2 after the sum.
enum class EArithmetic { kNone, kSum, kDifference, kProduct, kDivision };

struct SUnaryEntry {
  const std::type_info* type;
  float (*function)(float);
};

struct SBinaryEntry {
  const std::type_info* type;
  float (*function)(float, float);
};

template <float (*F)(float)>
SUnaryEntry Unary() {
  return {&typeid(TFunction<F>), F};
}

template <float (*F)(float, float)>
SBinaryEntry Binary() {
  return {&typeid(TBinaryFunction<F>), F};
}

// The library's own function behind an object of exactly its class: stateless,
// so calling the function is what the object's GetValue does.
float (*FindUnary(const std::type_info& type))(float) {
  namespace L = FunctionsLibrary;
  static const SUnaryEntry table[] = {
      Unary<L::Identity>(), Unary<L::Negate>(),   Unary<L::Square>(),   Unary<L::SquareRoot>(),
      Unary<L::Exp>(),      Unary<L::Log>(),      Unary<L::NormExp>(),  Unary<L::NormLog>(),
      Unary<L::NormExp1>(), Unary<L::NormLog1>(), Unary<L::NormExp2>(), Unary<L::NormLog2>(),
      Unary<L::NormExp3>(), Unary<L::NormLog3>(), Unary<L::TodB>(),     Unary<L::FromdB>(),
      Unary<L::Not>(),      Unary<L::Cos>(),      Unary<L::Sin>(),      Unary<L::Tan>(),
      Unary<L::Cosh>(),     Unary<L::Sinh>(),     Unary<L::Tanh>(),     Unary<L::Floor>(),
      Unary<L::Ceil>(),     Unary<L::Round>(),    Unary<L::Abs>()};
  // The exact dynamic type is compared, so an object of a derived class, which may compute
  // something else, finds no entry; the null result makes Classify try the other kinds and finally
  // fall back to a call.
  for (const SUnaryEntry& entry : table)
    if (*entry.type == type) return entry.function;
  return nullptr;
}

float (*FindBinary(const std::type_info& type))(float, float) {
  namespace L = FunctionsLibrary;
  static const SBinaryEntry table[] = {Binary<L::X>(),           Binary<L::Y>(),
                                       Binary<L::Or>(),          Binary<L::And>(),
                                       Binary<L::Equality>(),    Binary<L::NotEqual>(),
                                       Binary<L::LowerThan>(),   Binary<L::LowerThanEqual>(),
                                       Binary<L::GreaterThan>(), Binary<L::GreaterThanEqual>(),
                                       Binary<L::Sum>(),         Binary<L::Difference>(),
                                       Binary<L::Product>(),     Binary<L::Division>(),
                                       Binary<L::Power>(),       Binary<L::Min>(),
                                       Binary<L::Max>(),         Binary<L::Average>(),
                                       Binary<L::Distance>(),    Binary<L::Module>()};
  for (const SBinaryEntry& entry : table)
    if (*entry.type == type) return entry.function;
  return nullptr;
}

// A null pointer, which stands for a combining function not listed in the table, equals none of
// the four and gives kNone, so BuildCombination can test the operation before the pointer.
EArithmetic ArithmeticOf(float (*binary)(float, float)) {
  if (binary == &FunctionsLibrary::Sum) return EArithmetic::kSum;
  if (binary == &FunctionsLibrary::Difference) return EArithmetic::kDifference;
  if (binary == &FunctionsLibrary::Product) return EArithmetic::kProduct;
  if (binary == &FunctionsLibrary::Division) return EArithmetic::kDivision;
  return EArithmetic::kNone;
}

}  // namespace

// The exact class is required, so the reference casts below cannot throw, and a derived class with
// its own evaluation is called rather than expanded. Null means the member has no program to take
// in.
const CCurveProgram* CCurveProgram::GetProgramOf(const IFunction& member) {
  const std::type_info& type = typeid(member);
  if (type == typeid(CFunctionsCombination))
    return &dynamic_cast<const CFunctionsCombination&>(member).GetProgram();
  if (type == typeid(CFunctionsComposition))
    return &dynamic_cast<const CFunctionsComposition&>(member).GetProgram();
  return nullptr;
}

class CCurveProgram::CBuilder {
 public:
  explicit CBuilder(CCurveProgram& program) : m_program(program) {}

  enum class EKind { kIdentity, kConstant, kUnary, kNode, kCall };
  struct SOperand {
    EKind kind;
    const IFunction* member;
    const float* constant;
    float (*unary)(float);
    const CCurveProgram* program;  // kNode: taken in; else called
  };

  SOperand Classify(const IFunction& member) const {
    SOperand operand{EKind::kCall, &member, nullptr, nullptr, nullptr};
    const std::type_info& type = typeid(member);
    if (type == typeid(CConstantFunction)) {
      operand.kind = EKind::kConstant;
      // TStoredConstant inherits IFunction virtually, so static_cast cannot go down from the
      // interface. The address is kept rather than the value, so a later SetValue takes effect at
      // the next run without a rebuild.
      operand.constant = dynamic_cast<const CConstantFunction&>(member).GetValueAddress();
    } else if (float (*unary)(float) = FindUnary(type)) {
      operand.kind = unary == &FunctionsLibrary::Identity ? EKind::kIdentity : EKind::kUnary;
      operand.unary = unary;
    } else if (const CCurveProgram* program = GetProgramOf(member)) {
      if (Fits(*program)) {
        operand.kind = EKind::kNode;
        operand.program = program;
      } else if (program->m_tooLarge || program->IsCurrent()) {
        m_nestedTooLarge = true;
      }
    }
    return operand;
  }

  static bool IsLeaf(const SOperand& operand) {
    return operand.kind == EKind::kIdentity || operand.kind == EKind::kConstant;
  }

  // No call of a member the program does not know in its steps, so reading a
  // constant before or after them gives the same value.
  static bool IsPure(const SOperand& operand) {
    return operand.kind == EKind::kIdentity || operand.kind == EKind::kConstant ||
           operand.kind == EKind::kUnary || (operand.kind == EKind::kNode && !operand.program->m_calls);
  }

  // The operand's value pushed: evaluated at x, as the general path does.
  void Push(const SOperand& operand) {
    switch (operand.kind) {
      case EKind::kIdentity:
        Emit(EStep::kLoadX, 1);
        return;
      case EKind::kConstant:
        EmitConstant(EStep::kLoadConstant, operand.constant, 1);
        return;
      case EKind::kUnary:
        // Add fuses the two steps into kLoadXUnary, except for negation and square, which have no
        // joint step with kLoadX and stay separate.
        Emit(EStep::kLoadX, 1);
        ApplyUnary(operand.unary);
        return;
      case EKind::kNode:
        // Room may have run out since the operand was classified.
        if (Fits(*operand.program)) {
          TakeIn(*operand.program);
          return;
        }
        // A call is still emitted so that the depth stays right for the steps that follow; Finish
        // then discards them all because of the flag.
        m_nestedTooLarge = true;
        EmitFunction(EStep::kCallX, operand.member, 1);
        return;
      default:
        EmitFunction(EStep::kCallX, operand.member, 1);
        return;
    }
  }

  // The operand applied to the value on top, as a later member of a chain.
  void Apply(const SOperand& operand) {
    switch (operand.kind) {
      case EKind::kIdentity:
        return;
      case EKind::kConstant:
        // The steps of earlier members stay in the list although their value is discarded here, so
        // unknown functions among them are still called.
        EmitConstant(EStep::kReplaceConstant, operand.constant, 0);
        return;
      case EKind::kUnary:
        ApplyUnary(operand.unary);
        return;
      case EKind::kNode:
        // The nested steps read x: for them it is v, and the outer x waits
        // on the stack (under the value their first step pushes).
        if (Fits(*operand.program)) {
          // Traced from depth 1: entering pushes the outer x (2), the first nested step pushes v
          // (3), and leaving drops that v and restores x (1). The nested result stays in v.
          // Without the closing step, later steps would read the inner argument as x.
          Emit(EStep::kEnterArgument, 1);
          TakeIn(*operand.program);
          Emit(EStep::kLeaveArgument, -2);
          return;
        }
        m_nestedTooLarge = true;
        EmitFunction(EStep::kCallValue, operand.member, 0);
        return;
      default:
        EmitFunction(EStep::kCallValue, operand.member, 0);
        return;
    }
  }

  void ApplyUnary(float (*unary)(float)) {
    if (unary == &FunctionsLibrary::Identity) return;
    SStep step{};
    if (unary == &FunctionsLibrary::Negate) {
      step.code = EStep::kNegate;
    } else if (unary == &FunctionsLibrary::Square) {
      step.code = EStep::kSquare;
    } else {
      step.code = EStep::kUnary;
      step.unary = unary;
    }
    Add(step, 0);
  }

  // The steps of arithmetic a op b where b is a leaf (offset 0: kSumX... or
  // offset 4: kSumConstant...) or where a is one (offset 8 or 12).
  void EmitArithmetic(EArithmetic operation, EStep first, const float* constant) {
    // With kProduct (3) and first kSumConstant the index moves on by 2 to kProductConstant.
    // Callers exclude kNone, which would land one step before the family. When the leaf is x the
    // constant is null, and those steps do not read it.
    const int index = static_cast<int>(first) + static_cast<int>(operation) - 1;
    EmitConstant(static_cast<EStep>(index), constant, 0);
  }

  void EmitPop(EStep code) {
    SStep step{};
    step.code = code;
    Add(step, -1);
  }

  void EmitBinary(float (*binary)(float, float)) {
    SStep step{};
    // m_calls is left alone here: the library's functions are stateless, so they cannot change a
    // constant and the operand still counts as pure. m_calls records calls of unknown members,
    // while m_mode also takes account of library calls.
    step.code = EStep::kBinary;
    step.binary = binary;
    Add(step, -1);
  }

  void EmitSurface(const IBinaryFunction& surface) {
    SStep step{};
    step.code = EStep::kSurface;
    step.surface = &surface;
    m_program.m_calls = true;
    Add(step, -1);
  }

  void Finish() {
    // A distance of 7 covers two adjacent families of four, the x operand and then the constant
    // one; 15 covers the sixteen pairs of constant operations. The builder computes step codes
    // from these distances, so a step inserted inside a family would shift the results to other
    // operations.
    static_assert(
        Offset(EStep::kDivisionConstant, EStep::kSumX) == 7 &&
            Offset(EStep::kLoadXDivisionConstant, EStep::kLoadXSumX) == 7 &&
            Offset(EStep::kXDivision, EStep::kXSum) == 3 &&
            Offset(EStep::kConstantDivision, EStep::kConstantSum) == 3 &&
            Offset(EStep::kDivision, EStep::kSum) == 3 &&
            Offset(EStep::kLoadConstantDivisionX, EStep::kLoadConstantSumX) == 3 &&
            Offset(EStep::kLoadXDivisionConstantDivisionConstant, EStep::kLoadXSumConstantSumConstant) == 15,
        "each family of steps in the order sum, difference, product, division");
    // The leaf version of RunSteps compiles out the bodies guarded by kCalls, so a program with
    // such a step must not count as leaf: the step would leave v unchanged. A new step that calls
    // a function has to be added to the test below.
    bool leaf = true;
    for (const SStep& step : m_program.m_steps) {
      const EStep code = step.code;
      if (code == EStep::kUnary || code == EStep::kBinary || code == EStep::kSurface ||
          code == EStep::kCallX || code == EStep::kCallValue || code == EStep::kLoadXUnary)
        leaf = false;
    }
    m_program.m_mode = m_program.m_steps.empty() ? EMode::kNone : leaf ? EMode::kLeaf : EMode::kCalls;
    // The last step returns instead of jumping on.
    for (SStep& step : m_program.m_steps) step.dispatch = static_cast<unsigned char>(step.code);
    // Copied steps bring the dispatch of their own program, whose last one returned, so every
    // dispatch has just been written anew. Adding kCount selects the second half of the label
    // table: with 61 steps, a final kSumX of code 2 gets 63.
    if (!m_program.m_steps.empty())
      m_program.m_steps.back().dispatch = static_cast<unsigned char>(
          static_cast<int>(m_program.m_steps.back().code) + static_cast<int>(EStep::kCount));
    // A node whose nested nodes do not fit keeps no steps of its own: it runs
    // its members, which run theirs. Else every node of a long chain would
    // keep a list nearly as long as the limit, some kilobytes per term.
    if (static_cast<int>(m_program.m_steps.size()) > kMaxSteps || m_program.m_maxStack > kMaxStack ||
        m_nestedTooLarge) {
      m_program.m_steps.clear();
      m_program.m_dependencies.clear();
      m_program.m_mode = EMode::kNone;
      // Classify of an enclosing node reads this flag when the program does not fit, and that node
      // then drops its own steps in Finish as well.
      m_program.m_tooLarge = true;
    }
  }

 private:
  CCurveProgram& m_program;
  // Equals n of RunSteps after the steps emitted so far. The first push saves the initial v, so a
  // lone kLoadX ends at depth 1; a finished combination or composition ends at 1 as well, and
  // TakeIn relies on that.
  int m_depth = 0;
  mutable bool m_nestedTooLarge = false;  // a nested node's steps left out

  // Room left for a nested program, with some for this node's own steps.
  bool Fits(const CCurveProgram& nested) const {
    if (!nested.IsCurrent()) return false;
    const int steps = static_cast<int>(m_program.m_steps.size() + nested.m_steps.size());
    // The nested peak counts from the current depth. One of the two reserved slots covers the x
    // that kEnterArgument pushes after this check. The reserve of steps is no guarantee, so Finish
    // still tests the totals.
    return steps <= kMaxSteps - 8 && m_depth + nested.m_maxStack <= kMaxStack - 2;
  }

  void TakeIn(const CCurveProgram& nested) {
    // nested.m_maxStack was measured from an empty stack, so it is shifted by m_depth: at depth 1
    // a nested peak of 2 needs 3 slots. This has to come before ++m_depth, which counts the one
    // push that a finished program leaves behind.
    m_program.m_maxStack = std::max(m_program.m_maxStack, m_depth + nested.m_maxStack);
    // Inserted without Add, so nothing is fused at this border, but the next step may fuse with
    // the last one copied: nested x * 2 followed by + 3 becomes one
    // kLoadXProductConstantSumConstant, 13 at x = 5.
    m_program.m_steps.insert(m_program.m_steps.end(), nested.m_steps.begin(), nested.m_steps.end());
    // The nested program's own dependencies are copied along, so the list names nodes at all
    // depths, each with the stamp recorded when its steps were taken.
    m_program.m_dependencies.push_back({&nested, nested.m_stamp});
    m_program.m_dependencies.insert(m_program.m_dependencies.end(), nested.m_dependencies.begin(),
                                    nested.m_dependencies.end());
    m_program.m_calls = m_program.m_calls || nested.m_calls;
    ++m_depth;
  }

  // previous then step as one step in previous; the steps run in a row, so
  // this holds wherever the two stand.
  static bool Fuse(SStep& previous, const SStep& step) {
    // Add passes only steps that leave the depth unchanged, so the fused step has the stack effect
    // of previous and the depth needs no correction.
    const int code = static_cast<int>(step.code);
    if (previous.code == EStep::kLoadX) {
      // The eight steps from kSumX to kDivisionConstant map one to one onto the eight from
      // kLoadXSumX; the copied constant is null for the x half.
      if (code >= static_cast<int>(EStep::kSumX) && code <= static_cast<int>(EStep::kDivisionConstant)) {
        previous.code =
            static_cast<EStep>(static_cast<int>(EStep::kLoadXSumX) + code - static_cast<int>(EStep::kSumX));
        previous.constant = step.constant;
        return true;
      }
      if (step.code == EStep::kUnary) {
        previous.code = EStep::kLoadXUnary;
        previous.unary = step.unary;
        return true;
      }
    }
    const int loaded = static_cast<int>(previous.code) - static_cast<int>(EStep::kLoadXSumConstant);
    const int applied = code - static_cast<int>(EStep::kSumConstant);
    if (loaded >= 0 && loaded < 4 && applied >= 0 && applied < 4) {
      // The sixteen joint steps form a four by four table with the first operation as the row:
      // product then sum gives loaded 2 and applied 0, so offset 8,
      // kLoadXProductConstantSumConstant. The first constant stays in place and the second goes to
      // constant2.
      previous.code =
          static_cast<EStep>(static_cast<int>(EStep::kLoadXSumConstantSumConstant) + 4 * loaded + applied);
      previous.constant2 = step.constant;
      return true;
    }
    if (previous.code == EStep::kLoadConstant && code >= static_cast<int>(EStep::kSumX) &&
        code <= static_cast<int>(EStep::kDivisionX)) {
      previous.code = static_cast<EStep>(static_cast<int>(EStep::kLoadConstantSumX) + code -
                                         static_cast<int>(EStep::kSumX));
      return true;
    }
    return false;
  }

  void Emit(EStep code, int pushed) {
    SStep step{};
    step.code = code;
    Add(step, pushed);
  }

  void EmitConstant(EStep code, const float* constant, int pushed) {
    SStep step{};
    step.code = code;
    step.constant = constant;
    Add(step, pushed);
  }

  void EmitFunction(EStep code, const IFunction* function, int pushed) {
    SStep step{};
    step.code = code;
    step.function = function;
    m_program.m_calls = true;
    Add(step, pushed);
  }

  void Add(const SStep& step, int pushed) {
    if (!m_program.m_steps.empty() && pushed == 0 && Fuse(m_program.m_steps.back(), step)) return;
    m_program.m_steps.push_back(step);
    m_depth += pushed;
    m_program.m_maxStack = std::max(m_program.m_maxStack, m_depth);
  }
};

void CCurveProgram::Clear() {
  m_steps.clear();
  m_dependencies.clear();
  m_maxStack = 0;
  m_calls = false;
  m_tooLarge = false;
  m_mode = EMode::kNone;
  m_stamp = g_nextStamp.fetch_add(1, std::memory_order_relaxed);
}

void CCurveProgram::BuildCombination(const IFunction& first, const IFunction& second,
                                     const IBinaryFunction& combine) {
  Clear();
  CBuilder builder(*this);
  const CBuilder::SOperand a = builder.Classify(first);
  const CBuilder::SOperand b = builder.Classify(second);
  float (*binary)(float, float) = FindBinary(typeid(combine));
  const EArithmetic operation = ArithmeticOf(binary);
  // Handles a leaf on the right, two leaves included: x + 2 becomes kLoadX and kSumConstant, fused
  // into kLoadXSumConstant. The next branch therefore meets only a b that is no leaf.
  if (operation != EArithmetic::kNone && CBuilder::IsLeaf(b)) {
    builder.Push(a);
    builder.EmitArithmetic(
        operation, b.kind == CBuilder::EKind::kIdentity ? EStep::kSumX : EStep::kSumConstant, b.constant);
  } else if (operation != EArithmetic::kNone && CBuilder::IsLeaf(a)) {
    // The second member's steps first; the variable or constant is read
    // afterwards, which is the same value when those steps call nothing.
    if (a.kind == CBuilder::EKind::kIdentity || CBuilder::IsPure(b)) {
      // v holds b, and the steps named after the left operand keep the order that subtraction and
      // division need: x - f(x) ends in kXDifference, which computes x - v. No call can change x
      // itself, so it may be read late even when b is not pure.
      builder.Push(b);
      builder.EmitArithmetic(
          operation, a.kind == CBuilder::EKind::kIdentity ? EStep::kXSum : EStep::kConstantSum, a.constant);
    } else {
      // An unknown function in b could call SetValue on this constant, so the constant is read and
      // pushed before the steps of b run.
      builder.Push(a);
      builder.Push(b);
      builder.EmitPop(static_cast<EStep>(static_cast<int>(EStep::kSum) + static_cast<int>(operation) - 1));
    }
  } else {
    builder.Push(a);
    builder.Push(b);
    if (operation != EArithmetic::kNone)
      builder.EmitPop(static_cast<EStep>(static_cast<int>(EStep::kSum) + static_cast<int>(operation) - 1));
    else if (binary)
      builder.EmitBinary(binary);
    else
      builder.EmitSurface(combine);
  }
  builder.Finish();
}

void CCurveProgram::BuildComposition(const IFunction* const* members, int count) {
  Clear();
  CBuilder builder(*this);
  bool atX = true;  // the value is still x itself
  for (int i = 0; i < count; ++i) {
    // Null members are skipped and the others apply in array order, the first one to x: Negate,
    // null and Square at x = 3 give -3 and then 9.
    if (!members[i]) continue;
    if (atX)
      builder.Push(builder.Classify(*members[i]));
    else
      builder.Apply(builder.Classify(*members[i]));
    atX = false;
  }
  // With no member at all the chain is x itself; pushing the identity gives the program the one
  // step that Run needs.
  if (atX) builder.Push(builder.Classify(GetIdentityFunction()));
  builder.Finish();
}

// Each step ends in its own jump to the next one (a jump per kind of step,
// which the processor predicts far better than one shared jump); the last
// step of the program, the same work under a second label, returns.
template <bool kCalls>
float CCurveProgram::RunSteps(float x) const {
#define VEXA_STEP_LABEL(name, ...) &&k##name,
#define VEXA_LAST_STEP_LABEL(name, ...) &&k##name##Last,
  // Finish relies on this layout: the first kCount labels jump on to the next step, and the second
  // kCount, in the same order, return. Taking the address of a label is a GCC and Clang extension.
  static const void* const kSteps[] = {VEXA_CURVE_STEPS(VEXA_STEP_LABEL)
                                           VEXA_CURVE_STEPS(VEXA_LAST_STEP_LABEL)};
#undef VEXA_STEP_LABEL
#undef VEXA_LAST_STEP_LABEL
  static_assert(sizeof kSteps / sizeof kSteps[0] == 2 * static_cast<int>(EStep::kCount),
                "two labels per step");
  // Left uninitialised because a push writes a slot before a pop reads it. Finish clears a program
  // whose peak exceeds kMaxStack, so the steps need no bound check.
  float stack[kMaxStack];
  int n = 0;
  // The first push stores this value in slot 0, where it does not enter the result; initialising
  // it avoids reading an indeterminate value.
  float v = 0.f;
  const SStep* step = m_steps.data();
  goto* kSteps[step->dispatch];
// The jump has no end test; the run stops only because Finish gave the last step a returning
// label.
#define VEXA_STEP_CODE(name, ...)                         \
  k##name : __VA_ARGS__ goto* kSteps[(++step)->dispatch]; \
  k##name##Last : __VA_ARGS__ return v;
  VEXA_CURVE_STEPS(VEXA_STEP_CODE)
#undef VEXA_STEP_CODE
}

// The leaf version omits the calls at compile time, so it serves only programs in mode kLeaf. A
// program in mode kNone has no first step to dispatch on and must not be run.
float CCurveProgram::Run(float x) const {
  return m_mode == EMode::kLeaf ? RunSteps<false>(x) : RunSteps<true>(x);
}

#undef VEXA_CURVE_STEPS

}  // namespace Vexa::Math
