// The product list of the stock-count collector ("BCE"): produto.txt in the
// settings folder (code; EAN-13; name; sale price), uploaded into the firm's
// "bce" folder of the exchange FTP server when it is reachable.
#pragma once

#include <QString>

enum class FiltroBce { Geral, Grupo, Subgrupo, Fornecedor, Fabricante };
enum class SituacaoBce { Geral, Ativo, Inativo };

// The file written.
QString ArquivoProdutosBce();
// The FTP folder: "clientes/" + the digits of SincCgcOrigem + "/bce".
QString PastaFtpBce();

// Writes the file of the chosen products, ordered by code; the number of
// lines. With no product nothing is written and 0 comes back.
int GeraProdutosBce(FiltroBce filtro, int codigo, SituacaoBce situacao);

// The screen's run: the file, then the upload when the FTP server answers;
// the connection is closed at the end. "Registro não encontrado." and stop
// when no product qualifies. True when the file went up.
bool ExportaProdutosBce(FiltroBce filtro, int codigo, SituacaoBce situacao);
