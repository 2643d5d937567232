#pragma once

#include "Containers/CNamedAttributes.h"
#include "Serialization/ISerializable.h"

namespace Vexa::Serialization {

// Attribute-set record: "count" (int), then one named-value record of texts
// ("name", "value") per attribute under the bare decimal index ("0", "1", ...).

// True only when every write succeeded.
class CNamedAttributesSerializer : public virtual ISerialize {
 public:
  explicit CNamedAttributesSerializer(const Containers::IConstNamedAttributes& attributes)
      : m_attributes(attributes) {}

  bool Serialize(IWriteDataStream& stream) const override;

 private:
  const Containers::IConstNamedAttributes& m_attributes;
};

// Clears the set, then adds the stored attributes. A missing "count" reads as
// an empty set (true); a negative or absurd one (above kMaxStoredCount) is
// false. Entries that cannot be read are skipped (false), never added with an
// empty name; reading stops at the first missing entry.
class CNamedAttributesDeSerializer : public virtual IDeSerialize {
 public:
  explicit CNamedAttributesDeSerializer(Containers::INamedAttributes& attributes)
      : m_attributes(attributes) {}

  bool DeSerialize(const IReadDataStream& stream) override;

 private:
  Containers::INamedAttributes& m_attributes;
};

// An attribute set that stores itself in the record above.
class CSerializableNamedAttributes : public Containers::CNamedAttributes, public virtual ISerializable {
 public:
  bool Serialize(IWriteDataStream& stream) const override;
  bool DeSerialize(const IReadDataStream& stream) override;
};

}  // namespace Vexa::Serialization
