// Receipts ("Recibos"): what the firm paid to, or received from, a person,
// written into `recibos`, and the texts its printed receipt and delivery
// stub carry.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QVariant>
#include <QString>

namespace gerencial {

struct Recibo {
    int codigo = 0;          // 0: the next number of the counter "RECIBOS"
    QString op;              // "P" payment by the firm, "R" receipt by the firm
    Currency valor;
    int resp = 0;
    QString historico;
    QDate data;
};
// Writes the receipt in one transaction; its number.
int GravaRecibo(const Recibo &r, int codUser, int codfil);

// The texts of one printed receipt.
struct TextosRecibo {
    QString numero;          // six digits
    QString valor;           // money text
    QString recebemosDe, cpfRecebemosDe;
    QString extenso;
    QString referente;
    QString linhaData;       // "CIDADE, 05 de Março de 2026."
    QString dataCurta;       // the stub's date
    QString emitente, cnpjEmitente;
    QString cabecalhoCanhoto;  // "PAGAMOS A:" / "RECEBEMOS DE:"
    QString pessoaCanhoto, cpfCanhoto;   // the person, for both operations
    QString assinaturaCanhoto;           // the firm's name
    QString endereco1, endereco2;
};
// The receipt's texts; informs "Registro para emissão do recibo não
// encontrado." and aborts for a number without row, refuses an operation
// other than "P" or "R".
TextosRecibo TextosDoRecibo(int numero);

// The receipts consult: the receipts of the branch dated in the period, of
// one operation ("P" or "R") and, when `pessoa` is not 0, of that person,
// by number. Columns codigo, data, posicao, Nome, valor, Usuario, dtstatus.
QString SqlConsultaRecibos(const QDate &inicio, const QDate &fim, const QString &op, int pessoa, int codfil,
                           QList<QPair<QString, QVariant>> &params);
// Cancels an issued receipt in one transaction (position "C", user, server
// time); refuses one that is not "F" with "Disponível somente para recibos
// Fechados.".
void CancelaRecibo(int numero, int codUser);

}  // namespace gerencial
