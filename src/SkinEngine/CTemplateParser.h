#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "Containers/CNamedAttributes.h"
#include "Core/CCharString.h"
#include "Core/IMessageLog.h"
#include "SkinEngine/IParsedTemplate.h"

namespace Vexa::SkinEngine {

class CParsedTemplateNodeInstance;

// One recorded element: its name, a copy of its attributes and its children
// (owned). Replay substitutes the template's parameters into the attributes.
class CTemplateNode : public virtual Serialization::ISerializable {
 public:
  CTemplateNode(const char* name, const Containers::IConstNamedAttributes* attributes);
  ~CTemplateNode() override;
  CTemplateNode(const CTemplateNode&) = delete;
  CTemplateNode& operator=(const CTemplateNode&) = delete;

  // A running replay of this node, already stepped once; null when that step
  // finished it. The log (may be null) hears of values grown too long.
  virtual CParsedTemplateNodeInstance* CreateInstance(const Containers::IConstNamedAttributes& parameters,
                                                      IParserElementHandler* handler, Core::IMessageLog* log);

  const char* GetName() const { return m_name.GetText(); }
  const Containers::CNamedAttributes& GetAttributes() const { return m_attributes; }
  Containers::CNamedAttributes& GetAttributes() { return m_attributes; }
  const std::vector<CTemplateNode*>& GetChildren() const { return m_children; }
  // Takes the child over.
  void AppendChild(CTemplateNode* child) { m_children.push_back(child); }

  // "name", "attributes" {"count", "0"...}, "childrenCount", "child0"...
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // Children are read back as ordinary nodes; false at the first that fails.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

 protected:
  Core::CCharString m_name;
  Containers::CNamedAttributes m_attributes;
  std::vector<CTemplateNode*> m_children;
};

// The TEMPLATE_INNER_CONTENT placeholder: its replay waits there for the
// calling element's own children.
class CTemplateContentNode : public CTemplateNode {
 public:
  using CTemplateNode::CTemplateNode;
  CParsedTemplateNodeInstance* CreateInstance(const Containers::IConstNamedAttributes& parameters,
                                              IParserElementHandler* handler,
                                              Core::IMessageLog* log) override;
};

// A whole template: its name is the id, its attributes the default
// parameters. Only its children are replayed.
class CTemplateRootNode : public CTemplateNode, public virtual IParsedTemplate {
 public:
  CTemplateRootNode(const char* name, const Containers::IConstNamedAttributes* attributes,
                    Core::IMessageLog* log);

  IParsedTemplateInstance* Instantiate(const Containers::IConstNamedAttributes* callAttributes,
                                       IParserElementHandler* handler) override;
  int GetInstantiationDepth() const override { return m_depth; }

 private:
  int m_depth = 0;
  Core::IMessageLog* m_pLog;
};

// Replay of one node: the first Step opens the element and replays children
// until one waits at a placeholder (false); a later Step resumes; true once
// the element has been closed.
class CParsedTemplateNodeInstance {
 public:
  CParsedTemplateNodeInstance(IParserElementHandler* handler, const CTemplateNode* node,
                              Core::IMessageLog* log)
      : m_pHandler(handler), m_pNode(node), m_pLog(log) {}
  virtual ~CParsedTemplateNodeInstance();
  CParsedTemplateNodeInstance(const CParsedTemplateNodeInstance&) = delete;
  CParsedTemplateNodeInstance& operator=(const CParsedTemplateNodeInstance&) = delete;

  virtual bool Step(const Containers::IConstNamedAttributes& parameters);

 protected:
  // Replays children from the current position; true when none waits.
  bool StepChildren(const Containers::IConstNamedAttributes& parameters);

  IParserElementHandler* m_pHandler;
  const CTemplateNode* m_pNode;
  Core::IMessageLog* m_pLog;
  size_t m_position = 0;
  CParsedTemplateNodeInstance* m_pChild = nullptr;
  bool m_started = false;
};

class CParsedTemplateContentNodeInstance : public CParsedTemplateNodeInstance {
 public:
  using CParsedTemplateNodeInstance::CParsedTemplateNodeInstance;
  bool Step(const Containers::IConstNamedAttributes&) override { return true; }
};

class CParsedTemplateRootNodeInstance : public CParsedTemplateNodeInstance,
                                        public virtual IParsedTemplateInstance {
 public:
  CParsedTemplateRootNodeInstance(IParserElementHandler* handler, const CTemplateRootNode* root,
                                  const Containers::IConstNamedAttributes* callAttributes,
                                  Core::IMessageLog* log);

  bool Step() override { return Step(m_parameters); }
  bool Step(const Containers::IConstNamedAttributes& parameters) override;

 private:
  Containers::CNamedAttributes m_parameters;
};

// Records element starts and ends into templates: TEMPLATE definitions (with
// a placeholder name), REPEAT bodies and recorded content (no placeholder).
// Lives with its parser; Clear at every parse start and end.
class CTemplateParser {
 public:
  // Templates by id; the map owns them.
  class CTemplatesMap : public virtual IParsedTemplatesMap {
   public:
    CTemplatesMap() = default;
    ~CTemplatesMap() override { Clear(); }
    CTemplatesMap(const CTemplatesMap&) = delete;
    CTemplatesMap& operator=(const CTemplatesMap&) = delete;

    IParsedTemplate* Find(const char* name) const override;
    IParsedTemplate* Detach(const char* name) override;
    CTemplateRootNode* FindRoot(const char* name) const;
    // Takes the root over.
    void Add(const char* name, CTemplateRootNode* root);
    void Clear();
    int GetCount() const { return static_cast<int>(m_templates.size()); }

    // "itemsCount", then "item0"... each {"name", "value": node form}.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

   private:
    std::unordered_map<std::string, CTemplateRootNode*> m_templates;
  };

  // elementName: the recorder's own element ("TEMPLATE", "REPEAT" or "");
  // placeholderName: "TEMPLATE_INNER_CONTENT" or "" for none. log may be null:
  // failures are then silent and report success.
  CTemplateParser(const char* elementName, const char* placeholderName, Core::IMessageLog* log);
  virtual ~CTemplateParser();
  CTemplateParser(const CTemplateParser&) = delete;
  CTemplateParser& operator=(const CTemplateParser&) = delete;

  // Begins the template named by "id"; false for a missing or taken id.
  virtual bool BeginDefinition(const Containers::IConstNamedAttributes& attributes);
  virtual bool EndDefinition();
  virtual void RecordOpen(const char* name, const Containers::IConstNamedAttributes& attributes);
  virtual void RecordClose(const char* name);
  virtual void CreateTemplate(const char* id, const Containers::IConstNamedAttributes& attributes);

  void Clear();
  CTemplatesMap& GetTemplates() { return m_templates; }
  const CTemplatesMap& GetTemplates() const { return m_templates; }
  // Nodes whose end has not been recorded, the template root included.
  int GetOpenNodeCount() const { return static_cast<int>(m_openNodes.size()); }
  // Elements named like the recorder's element open inside the recording.
  int GetSameNameCount() const { return m_sameNameCount; }

 private:
  CTemplatesMap m_templates;
  Core::IMessageLog* m_pLog;
  std::vector<CTemplateNode*> m_openNodes;
  Core::CCharString m_elementName;
  Core::CCharString m_placeholderName;
  bool m_placeholderUsed = false;
  int m_sameNameCount = 0;
};

}  // namespace Vexa::SkinEngine
