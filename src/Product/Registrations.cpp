// Every class the module can create from a stored class identifier,
// registered while the module loads, in a fixed order, each as itself and
// (where it has one) as its interface. The flags are exported from the DLL.
#include "Audio/DSP/Algorithm/CFilterCascadeGainResponse.h"
#include "Audio/DSP/Algorithm/CFrequencyResponse.h"
#include "Audio/Plugin/CMIDICCSetting.h"
#include "Math/CConstant.h"
#include "Math/CFunctionProxy.h"
#include "Math/CFunctionsComposition.h"
#include "Math/CSweptValues.h"
#include "Math/TFunction.h"
#include "Math/TFunctionsOperation.h"
#include "Math/TNFunctionsCombination.h"
#include "Runtime/TStaticFactory.h"
#include "Serialization/CDataBuffer.h"
#include "Serialization/CSharedObjectRegistry.h"

namespace VexaRegistrations {

namespace Lib = Vexa::Math::FunctionsLibrary;
using Vexa::Math::IBinaryFunction;
using Vexa::Math::IConstant;
using Vexa::Math::IFunction;

using FIdentity = Vexa::Math::TFunction<Lib::Identity>;
using FNegate = Vexa::Math::TFunction<Lib::Negate>;
using FSquare = Vexa::Math::TFunction<Lib::Square>;
using FSquareRoot = Vexa::Math::TFunction<Lib::SquareRoot>;
using FExp = Vexa::Math::TFunction<Lib::Exp>;
using FLog = Vexa::Math::TFunction<Lib::Log>;
using FNormExp = Vexa::Math::TFunction<Lib::NormExp>;
using FNormLog = Vexa::Math::TFunction<Lib::NormLog>;
using FNormExp1 = Vexa::Math::TFunction<Lib::NormExp1>;
using FNormLog1 = Vexa::Math::TFunction<Lib::NormLog1>;
using FNormExp2 = Vexa::Math::TFunction<Lib::NormExp2>;
using FNormLog2 = Vexa::Math::TFunction<Lib::NormLog2>;
using FNormExp3 = Vexa::Math::TFunction<Lib::NormExp3>;
using FNormLog3 = Vexa::Math::TFunction<Lib::NormLog3>;
using FTodB = Vexa::Math::TFunction<Lib::TodB>;
using FFromdB = Vexa::Math::TFunction<Lib::FromdB>;
using FNot = Vexa::Math::TFunction<Lib::Not>;
using FCos = Vexa::Math::TFunction<Lib::Cos>;
using FSin = Vexa::Math::TFunction<Lib::Sin>;
using FTan = Vexa::Math::TFunction<Lib::Tan>;
using FCosh = Vexa::Math::TFunction<Lib::Cosh>;
using FSinh = Vexa::Math::TFunction<Lib::Sinh>;
using FTanh = Vexa::Math::TFunction<Lib::Tanh>;
using FFloor = Vexa::Math::TFunction<Lib::Floor>;
using FCeil = Vexa::Math::TFunction<Lib::Ceil>;
using FRound = Vexa::Math::TFunction<Lib::Round>;
using FAbs = Vexa::Math::TFunction<Lib::Abs>;
using OpDifference = Vexa::Math::TFunctionsOperation<Lib::Difference>;
using OpDivision = Vexa::Math::TFunctionsOperation<Lib::Division>;
using OpSum = Vexa::Math::TFunctionsOperation<Lib::Sum>;
using OpProduct = Vexa::Math::TFunctionsOperation<Lib::Product>;
using BAverage = Vexa::Math::TBinaryFunction<Lib::Average>;
using BMax = Vexa::Math::TBinaryFunction<Lib::Max>;
using BMin = Vexa::Math::TBinaryFunction<Lib::Min>;
using BSum = Vexa::Math::TBinaryFunction<Lib::Sum>;
using BDifference = Vexa::Math::TBinaryFunction<Lib::Difference>;
using BProduct = Vexa::Math::TBinaryFunction<Lib::Product>;
using BPower = Vexa::Math::TBinaryFunction<Lib::Power>;
using BDivision = Vexa::Math::TBinaryFunction<Lib::Division>;
using BModule = Vexa::Math::TBinaryFunction<Lib::Module>;
using BDistance = Vexa::Math::TBinaryFunction<Lib::Distance>;
using BEquality = Vexa::Math::TBinaryFunction<Lib::Equality>;
using BNotEqual = Vexa::Math::TBinaryFunction<Lib::NotEqual>;
using BLowerThan = Vexa::Math::TBinaryFunction<Lib::LowerThan>;
using BLowerThanEqual = Vexa::Math::TBinaryFunction<Lib::LowerThanEqual>;
using BGreaterThan = Vexa::Math::TBinaryFunction<Lib::GreaterThan>;
using BGreaterThanEqual = Vexa::Math::TBinaryFunction<Lib::GreaterThanEqual>;
using BAnd = Vexa::Math::TBinaryFunction<Lib::And>;
using BOr = Vexa::Math::TBinaryFunction<Lib::Or>;
using BX = Vexa::Math::TBinaryFunction<Lib::X>;
using BY = Vexa::Math::TBinaryFunction<Lib::Y>;
using Vexa::Audio::DSP::Algorithm::CBiquadGain;
using Vexa::Audio::DSP::Algorithm::CBiquadPhaseShift;
using Vexa::Audio::DSP::Algorithm::CFilterCascadeGainResponse;
using Vexa::Audio::DSP::Algorithm::CMonoQuadGain;
using Vexa::Audio::DSP::Algorithm::CMonoQuadPhaseShift;
using Vexa::Audio::DSP::Algorithm::CTodBFunction;
using Vexa::Audio::Plugin::CMIDICCSetting;
using Vexa::Math::CBinaryFunctionComposition;
using Vexa::Math::CBinaryFunctionProxy;
using Vexa::Math::CBinaryFunctionsCombination;
using Vexa::Math::CConstant;
using Vexa::Math::CConstantBinaryFunction;
using Vexa::Math::CConstantComposition;
using Vexa::Math::CConstantFunction;
using Vexa::Math::CConstantsCombination;
using Vexa::Math::CFunctionProxy;
using Vexa::Math::CFunctionsCombination;
using Vexa::Math::CFunctionsComposition;
using Vexa::Math::CSweptCurvesFunction;
using Vexa::Math::CSweptValues;
using Vexa::Serialization::CDataBuffer;

}  // namespace VexaRegistrations

using namespace VexaRegistrations;

// Within a class, the registration as itself comes first.
#define VEXA_REGISTER_AS_ITSELF_AND(T, I) \
  VEXA_STATIC_FACTORY(T, T)               \
  VEXA_STATIC_FACTORY(T, I)

// Each line here defines bool flags whose initialisers run while the module loads. The macro
// writes two: for FNegate, first the key "FNegate's identifier-FNegate's identifier", then
// "FNegate's identifier-IFunction's identifier". Create(classId) looks up the first, because it
// passes the class identifier twice; CreateAs with the interface's identifier needs the second and
// answers null without it. Two factories are needed because a pointer to the interface part can
// differ from a pointer to the whole object. CMIDICCSetting has only the first key, so it can be
// created only as itself. A flag left false means its pair was refused.
VEXA_REGISTER_AS_ITSELF_AND(CConstantFunction, IFunction)
VEXA_STATIC_FACTORY(CMIDICCSetting, CMIDICCSetting)
VEXA_REGISTER_AS_ITSELF_AND(FIdentity, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FNegate, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FSquare, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FSquareRoot, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FExp, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FLog, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FNormExp, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FNormLog, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FNormExp1, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FNormLog1, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FNormExp2, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FNormLog2, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FNormExp3, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FNormLog3, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FTodB, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FFromdB, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FNot, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FCos, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FSin, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FTan, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FCosh, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FSinh, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FTanh, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FFloor, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FCeil, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FRound, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(FAbs, IFunction)

// The process-wide map of shared models is built here, right after the
// one-variable functions, so that it goes at unload in the reverse order.
[[maybe_unused]] static Vexa::Serialization::CSharedObjectRegistry& s_sharedModels =
    Vexa::Serialization::CSharedObjectRegistry::GetSharedModels();

// Statics go in reverse order of construction, so the factories first built from here on are
// destroyed before the shared models, and those built above after them. The interface in each line
// decides what a reader may ask for: BSum is known as itself and as IBinaryFunction, so CreateAs
// for BSum as IFunction finds no key and gives null. OpSum and BSum both wrap Lib::Sum but are
// separate classes, and each needs its own identifier; if they shared one, the later registration
// as itself would be refused and its flag would be false. A new class needs its own line.
VEXA_STATIC_FACTORY(CDataBuffer, CDataBuffer)
VEXA_REGISTER_AS_ITSELF_AND(OpDifference, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(OpDivision, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(OpSum, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(OpProduct, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(CFunctionsCombination, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(CBinaryFunctionComposition, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(CConstant, IConstant)
VEXA_REGISTER_AS_ITSELF_AND(CBinaryFunctionProxy, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(BAverage, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(BMax, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(BMin, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(BSum, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(BDifference, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(BProduct, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(BPower, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(BDivision, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(BModule, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(BDistance, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(BEquality, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(BNotEqual, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(BLowerThan, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(BLowerThanEqual, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(BGreaterThan, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(BGreaterThanEqual, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(BAnd, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(BOr, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(BX, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(BY, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(CFunctionProxy, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(CBinaryFunctionsCombination, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(CFunctionsComposition, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(CConstantsCombination, IConstant)
VEXA_REGISTER_AS_ITSELF_AND(CConstantBinaryFunction, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(CConstantComposition, IConstant)
VEXA_REGISTER_AS_ITSELF_AND(CFilterCascadeGainResponse, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(CBiquadGain, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(CBiquadPhaseShift, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(CTodBFunction, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(CSweptValues, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(CSweptCurvesFunction, IBinaryFunction)
VEXA_REGISTER_AS_ITSELF_AND(CMonoQuadGain, IFunction)
VEXA_REGISTER_AS_ITSELF_AND(CMonoQuadPhaseShift, IFunction)
