// The formula language of skins: values, curves and surfaces written as
// expressions. The parser builds a tree that the formula builders walk; it
// evaluates nothing and knows no function names.
grammar Formula;

options {
  language = C;
  output = AST;
  ASTLabelType = pANTLR3_BASE_TREE;
  // Fixes the token numbers (the tree's node kinds); the tool would
  // otherwise number them alphabetically.
  tokenVocab = FormulaVocabulary;
}

tokens {
  PARAM;
  NEGATE;
}

expression
  : logicalExpression EOF!
  ;

logicalExpression
  : booleanAndExpression (OR^ booleanAndExpression)*
  ;

booleanAndExpression
  : equalityExpression (AND^ equalityExpression)*
  ;

equalityExpression
  : relationalExpression ((EQUALS | NOTEQUALS)^ relationalExpression)*
  ;

relationalExpression
  : additiveExpression ((LTH | LTEQ | GT | GTEQ)^ additiveExpression)*
  ;

additiveExpression
  : multiplicativeExpression ((PLUS | MINUS)^ multiplicativeExpression)*
  ;

multiplicativeExpression
  : powerExpression ((MULT | DIV | MOD)^ powerExpression)*
  ;

// Left-associative like every other level: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2.
powerExpression
  : unaryExpression (POW^ unaryExpression)*
  ;

// The operand is a primary, so -a ^ 2 is (-a) ^ 2 and --a is an error.
unaryExpression
  : primaryExpression
  | NOT^ primaryExpression
  | MINUS primaryExpression -> ^(NEGATE primaryExpression)
  ;

primaryExpression
  : '('! logicalExpression ')'!
  | value
  ;

value
  : INTEGER
  | FLOAT
  | DATETIME
  | BOOLEAN
  | STRING
  | function
  | parameter
  ;

parameter
  : IDENT -> ^(PARAM IDENT)
  ;

function
  : IDENT '(' (logicalExpression (',' logicalExpression)*)? ')' -> ^(IDENT logicalExpression*)
  ;

OR : '||' | 'or' ;
AND : '&&' | 'and' ;
EQUALS : '==' | '=' ;
NOTEQUALS : '!=' | '<>' ;
LTH : '<' ;
LTEQ : '<=' ;
GT : '>' ;
GTEQ : '>=' ;
PLUS : '+' ;
MINUS : '-' ;
MULT : '*' ;
DIV : '/' ;
MOD : '%' ;
POW : '^' ;
NOT : '!' | 'not' ;

STRING
  : '\'' (EscapeSequence | ' '..'&' | '('..'[' | ']'..'\u00FF')* '\''
  ;

INTEGER : ('0'..'9')+ ;
FLOAT : ('0'..'9')* '.' ('0'..'9')+ ;
DATETIME : '#' (~'#')* '#' ;
BOOLEAN : 'true' | 'false' ;
IDENT : ('a'..'z' | 'A'..'Z' | '_' | '$') ('a'..'z' | 'A'..'Z' | '0'..'9' | '_' | '$' | '.')* ;

fragment EscapeSequence
  : '\\' ('n' | 'r' | 't' | '\'' | '\\' | UnicodeEscape)
  ;

fragment UnicodeEscape
  : 'u' HexDigit HexDigit HexDigit HexDigit
  ;

fragment HexDigit
  : '0'..'9' | 'a'..'f' | 'A'..'F'
  ;

WS : (' ' | '\t' | '\n' | '\f' | '\r') { $channel = HIDDEN; } ;
