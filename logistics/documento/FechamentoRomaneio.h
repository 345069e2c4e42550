// The office's work on stored load lists: the consult's search, the
// cancellation, the closing with what came back, and the rows of the issue
// print. Each write re-reads the load list's position under its row lock
// inside one transaction, so two workstations never cancel or close the
// same load list twice.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/Sql.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

struct FiltroRomaneios
{
    enum Tipo { Nenhum, Numero, Rota, Transportadora };
    QDate inicio, fim;          // of the status date
    QString posicao = QStringLiteral("A");
    Tipo tipo = Nenhum;
    int codigo = 0;
};

// The search's WHERE part (status date within whole days, position, filter)
// and the whole statement, one row per load list in number order.
QString rom_WhereConsulta(const FiltroRomaneios &f, ParametrosSql &params);
QString rom_SqlConsulta(const FiltroRomaneios &f, ParametrosSql &params);
// "Aberto", "Fechado", "Cancelado".
QString rom_TextoPosicao(const QString &letra);

// The stored position of a load list under the caller's row lock; "?" when
// there is none.
QString rom_PosicaoBloqueada(int codigo);

// Cancels an open load list in one transaction: position "C", its schedule
// lines freed (romaneio and devoluc 0) and each manifest exit reversed as
// "MF-" at the location it left. Refuses a load list no longer open.
void rom_Cancela(int codigo);

// One row of the closing grid.
struct LinhaEncerramento
{
    QChar op;            // 'M' manifest, 'E' delivery, 'D' customer return
    int produto = 0;
    QString descricao;
    Currency disponivel, devolvido;
    int documento = 0;   // delivery or return number; 0 for the manifest
    int lote = 0, grade = 0, cor = 0;
    qint64 seq = 0;      // schedule line (E), ledger key (D), 0 (M)
};

// The grid's checks before a row is added: more than available, the same
// operation, product, document, batch, grade and colour twice.
void rom_ChecaLinhaEncerramento(const QList<LinhaEncerramento> &grade, const LinhaEncerramento &nova);

// What a line of the closing may take back, one entry per candidate line:
// the manifest's exits of a product, the delivery's open schedule lines on
// this load list, the return's items still to collect.
QList<LinhaEncerramento> rom_CandidatosEncerramento(int romaneio, QChar op, int documento, int produto);

// Closes an open load list in one transaction: position "F", the returned
// manifest goods back into stock ("MD"), the schedules lowered, the returns'
// collected goods recorded, the open schedule lines finished ("F" with
// something left, else "C"), the deliveries' positions recomputed and each
// wholly collected return marked. Refuses a load list no longer open.
void rom_Encerra(int codigo, const QList<LinhaEncerramento> &linhas);

// The issue print: one row per document of the load list with the person's
// address, salesperson, kind and payment forms; value and gross weight on
// request; `formapagto` holds "Dinheiro ", "Cheque ", "Carteira ", "Boleto ",
// "Cartão " for each payment flag "1" of an order.
QString rom_SqlEmissao(int codigo, bool valor, bool peso, ParametrosSql &params);
// Its rows into `q`; how many.
int rom_AbreEmissao(int codigo, bool valor, bool peso, TQuery &q);
// "Romaneio de Entrega nº " + number in four digits + " | Emissão: " + date.
QString rom_TituloEmissao(int codigo, const QDateTime &data);

// The customer of a delivery ("E") or a return ("D") carried on the load
// list; none when the list does not carry that document.
std::optional<QString> rom_ClienteDoDocumento(int romaneio, QChar tipo, int documento);
