grammar Smoke;

options {
  language = C;
  output = AST;
}

sum : INT ('+'^ INT)* EOF! ;

INT : '0'..'9'+ ;
WS  : (' ' | '\t')+ { $channel = HIDDEN; } ;
