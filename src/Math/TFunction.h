/*
 * Turns plain functions of FunctionsLibrary into polymorphic objects that can be evaluated, cloned
 * and stored. The function is a template argument, not a data member, so the class alone says what
 * an object computes. Storage rests on this: GetTypeID names the class in the typed record,
 * reading creates that class again, and Serialize and DeSerialize have nothing to add.
 * CFunctionsCombination rests on it too when it recognises an operation by typeid. Changing the
 * text of an identifier below would cut stored curves off from their class.
 */
#pragma once

#include "Core/TIdentifier.h"
#include "Math/FunctionsLibrary.h"
#include "Math/IBinaryFunction.h"
#include "Math/IFunction.h"

namespace Vexa::Math {

// A library function of one variable as a curve object. Stateless: every
// instance of one F is interchangeable, and the stored form is empty (a
// typed record with an empty "content"). Each F is a class of its own with
// its own class identifier, so a stored curve names its function.
template <float (*F)(float)>
class TFunction : public virtual IFunction {
 public:
  // F is a compile-time constant, so this is a direct call; through an IFunction reference only
  // the virtual step remains. Argument and result pass unchanged, with no clamping and no test for
  // NaN, so the limits are those F itself applies.
  float GetValue(float x) const override { return F(x); }
  // The new object belongs to the caller. There is no state to copy, and the clone has the same
  // dynamic type, so typeid tests treat both alike. An owning aggregate needs such a clone because
  // it deletes its entries, which must not happen to a shared instance.
  IFunction* Clone() const override { return new TFunction(); }
  // Inside the class, TFunction means the current instantiation, so Square and Negate look up
  // different identifiers. A class derived from this one has to override the method, or it would
  // be stored under the identifier of its base.
  const char* GetTypeID() const override { return Core::GetIdentifier<TFunction>(); }
  // True with nothing written is a complete save, not a skipped one. TMembersListSerializer
  // combines the results of its entries with &&, so a failed entry makes the whole list report
  // failure.
  bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
  // Leaves the object as it is, so reading cannot alter what a shared instance computes. The
  // result has to be true: ReadRequiredMember accepts a member only when the object read itself,
  // and otherwise its caller keeps the default.
  bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
};

// The two-variable counterpart: a library function as a surface object.
template <float (*F)(float, float)>
class TBinaryFunction : public virtual IBinaryFunction {
 public:
  // The order of the arguments is kept, which matters for functions such as Difference: 3 and 1
  // give 2, while 1 and 3 give -2.
  float GetValue(float x, float y) const override { return F(x, y); }
  // CBinaryFunctionsCombination::CreateDefaultFunction comes through here to turn the shared
  // average into an object its receiver may delete.
  IBinaryFunction* Clone() const override { return new TBinaryFunction(); }
  // The class template is part of the lookup, not just the function. TBinaryFunction on Sum and
  // TFunctionsOperation on Sum therefore have different identifiers: one adds two arguments, the
  // other folds a list of curves.
  const char* GetTypeID() const override { return Core::GetIdentifier<TBinaryFunction>(); }
  // The record's type already tells which function to call, so there is no content to write.
  bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
  // Does not look at the stream, so missing content is no failure here. TNFunctionsAggregate
  // differs: its read fails when its list is missing.
  bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
};

}  // namespace Vexa::Math

// Class identifiers of the library function objects, fixed once: stored
// curves and surfaces carry them.
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::Identity>,
                "{21494E3F-6C2C-45F2-8489-9D3351F4AC0E}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::Negate>,
                "{C2A05732-A7D1-4E0F-9B32-87640F263765}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::Square>,
                "{06156AC4-B692-4ED0-9E45-4310824F6940}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::SquareRoot>,
                "{D2120D79-4622-4EB6-B4EE-92CCCE93B7A2}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::Exp>,
                "{97BEBBDE-D751-4B56-8452-D9C92618B5B3}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::Log>,
                "{0A0FC146-CAD2-44A9-B5DD-A905923D40A1}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::NormExp>,
                "{CA40F1A8-0BD6-43DB-9D55-03DB8DFA5A0B}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::NormLog>,
                "{52C4E447-9CDF-41BB-B8DD-B8602A9F2A30}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::NormExp1>,
                "{A4735373-78EC-4CD2-B8AC-FE35E2876DF5}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::NormLog1>,
                "{FA1C0406-B419-4489-A21B-546B30BD89C7}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::NormExp2>,
                "{5D5F5BC3-F6BE-45A4-B5FD-86ECB5327E8F}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::NormLog2>,
                "{6495E945-4C6E-4ACB-A416-1917A5E9C8F1}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::NormExp3>,
                "{4A1551C9-1B85-4F91-8CF4-F375680F178C}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::NormLog3>,
                "{09ADA7B4-83D8-4B61-B5CC-CF171AE3BC8B}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::TodB>,
                "{0B95F806-461C-4A59-85AD-C17F62A22C97}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::FromdB>,
                "{525DECA8-4DE6-4D19-A02E-67ADEC6E9DF9}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::Not>,
                "{2BFD5388-79DC-4CC9-9ACB-222E97F5AC1E}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::Cos>,
                "{EF97F7FD-DF2F-47FF-B249-00EB4C48B9D9}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::Sin>,
                "{8A7914ED-DB58-4C6A-A646-E40A2B1F6050}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::Tan>,
                "{0900AA8F-3F70-4B33-AF0A-85E0EA214AC1}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::Cosh>,
                "{8EF36D83-2AB2-4F62-9C6F-3B24A668D781}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::Sinh>,
                "{8386287E-A4E7-4B55-A8A5-A9486664E24E}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::Tanh>,
                "{4DE78098-C5F5-45B7-8F7E-ECB50C7AB83B}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::Floor>,
                "{6246B7F2-BCDA-4DDA-883A-1C1A9338D671}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::Ceil>,
                "{38FF4B67-87FA-45F3-ADC5-99EA2AC87E3C}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::Round>,
                "{77E44BCA-FF17-48B3-B5A0-692FF0D755E6}")
VEXA_IDENTIFIER(Vexa::Math::TFunction<Vexa::Math::FunctionsLibrary::Abs>,
                "{43C27D6E-EF7E-4649-8068-DC4B24C02461}")
VEXA_IDENTIFIER(Vexa::Math::TBinaryFunction<Vexa::Math::FunctionsLibrary::X>,
                "{7769DB48-A44C-462D-A90F-26C89D0F76AB}")
VEXA_IDENTIFIER(Vexa::Math::TBinaryFunction<Vexa::Math::FunctionsLibrary::Y>,
                "{C7466F24-AA4F-4805-8342-53D82FC1D6E2}")
VEXA_IDENTIFIER(Vexa::Math::TBinaryFunction<Vexa::Math::FunctionsLibrary::Or>,
                "{2C853013-66E0-4691-B6F0-40E63727D198}")
VEXA_IDENTIFIER(Vexa::Math::TBinaryFunction<Vexa::Math::FunctionsLibrary::And>,
                "{C4927AE3-0B87-43E9-A3C6-3B88C672DAF9}")
VEXA_IDENTIFIER(Vexa::Math::TBinaryFunction<Vexa::Math::FunctionsLibrary::Equality>,
                "{E48D3B6A-1A60-4089-955E-F6571FD48B97}")
VEXA_IDENTIFIER(Vexa::Math::TBinaryFunction<Vexa::Math::FunctionsLibrary::NotEqual>,
                "{BCECCEF0-525E-4380-8F24-ACF70DE27B86}")
VEXA_IDENTIFIER(Vexa::Math::TBinaryFunction<Vexa::Math::FunctionsLibrary::LowerThan>,
                "{3990FF60-2FC1-445A-8951-86BD9277B907}")
VEXA_IDENTIFIER(Vexa::Math::TBinaryFunction<Vexa::Math::FunctionsLibrary::LowerThanEqual>,
                "{A92BE621-2ACA-42F4-9C82-19337F1D88A9}")
VEXA_IDENTIFIER(Vexa::Math::TBinaryFunction<Vexa::Math::FunctionsLibrary::GreaterThan>,
                "{FE8F6195-BAB3-4298-A480-753163194695}")
VEXA_IDENTIFIER(Vexa::Math::TBinaryFunction<Vexa::Math::FunctionsLibrary::GreaterThanEqual>,
                "{ED6117EF-4D51-4EA2-B00B-89C9BE9BA7EF}")
VEXA_IDENTIFIER(Vexa::Math::TBinaryFunction<Vexa::Math::FunctionsLibrary::Sum>,
                "{FDB2C613-750E-43F4-BB7D-482732A66906}")
VEXA_IDENTIFIER(Vexa::Math::TBinaryFunction<Vexa::Math::FunctionsLibrary::Difference>,
                "{A1F768DC-017B-4819-9FE6-C8505BA7A423}")
VEXA_IDENTIFIER(Vexa::Math::TBinaryFunction<Vexa::Math::FunctionsLibrary::Product>,
                "{BCDFCC8F-3C90-46F0-BFE6-9BDC2475936C}")
VEXA_IDENTIFIER(Vexa::Math::TBinaryFunction<Vexa::Math::FunctionsLibrary::Division>,
                "{52E0AA9C-389A-4399-9E4D-3416F558B6A9}")
VEXA_IDENTIFIER(Vexa::Math::TBinaryFunction<Vexa::Math::FunctionsLibrary::Power>,
                "{3E812982-5C2A-4323-B023-64374FF9ED0B}")
VEXA_IDENTIFIER(Vexa::Math::TBinaryFunction<Vexa::Math::FunctionsLibrary::Min>,
                "{1C5FDB5E-B424-4A24-8E2F-F8AEC40464D6}")
VEXA_IDENTIFIER(Vexa::Math::TBinaryFunction<Vexa::Math::FunctionsLibrary::Max>,
                "{3D3FE5BC-5DC3-4F29-BE3E-DCE621065577}")
VEXA_IDENTIFIER(Vexa::Math::TBinaryFunction<Vexa::Math::FunctionsLibrary::Average>,
                "{B5080196-700C-4E29-85BF-F9F19C2513D0}")
VEXA_IDENTIFIER(Vexa::Math::TBinaryFunction<Vexa::Math::FunctionsLibrary::Distance>,
                "{A8730012-5EE8-4B7B-A279-BC7B9AC6F168}")
VEXA_IDENTIFIER(Vexa::Math::TBinaryFunction<Vexa::Math::FunctionsLibrary::Module>,
                "{19C86698-33C3-4B0A-A2F3-5821D8957171}")
