// The SINTEGRA magnetic file of the current branch for a period (Convênio
// ICMS 57/95): 126-character fixed-width lines in Windows-1252 with CR LF —
// header records 10 and 11, documents (50, 54, 70), fiscal printers and
// consumer notes (60M/60A/60I, 60R, 61/61R), inventory (74), products (75)
// and totals (90) — and, beside it, the participants file of the outside
// accounting program ("Prosoft_Terceiros.txt", 624-character lines).
//
// A cancelled NF-e is in record 50 with situation "S" and its values zeroed,
// and not in record 54, which has no situation field; record 74 is dated
// with the inventory's date, the end of the period.
//
// Each writer returns its lines and keeps the run's counters, its product
// list (record 75 names exactly the products the item records named) and
// its participant list. GerarSintegra writes both files under temporary
// names and renames them at the end, so a failed run keeps the previous
// files.
#pragma once

#include "frame/core/Currency.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

struct tSintegraParametros
{
    QDate inicio, fim;
    QChar finalidade = u'1';   // 1 normal, 2 total rectification, 3 additive rectification
    bool r50 = true;            // also decides record 70
    bool r54 = true;
    bool r60 = true;
    bool r60I = true;
    bool r60R = true;
    bool r61 = true;
    bool r74 = false;
    bool r75 = true;
    QString arquivo;            // the SINTEGRA file, with its folder
};

class tSintegra
{
public:
    explicit tSintegra(const tSintegraParametros &parametros);

    // Status text and progress of the writer at work (a screen shows them).
    std::function<void(const QString &)> aoStatus;
    std::function<void(int maximo)> aoIniciarBarra;
    std::function<void()> aoAvancarBarra;

    QStringList r10();
    QStringList r11();
    QStringList r50();
    QStringList r54();
    QStringList r60();
    QStringList r60R();
    QStringList r61();
    QStringList r70();
    QStringList r74();
    QStringList r75();
    QStringList r90();

    // Every record in the file's order, the boxes deciding which.
    QStringList Registros();

    // The participants file's lines written so far (one per participant).
    const QStringList &LinhasTerceiros() const { return terceiros_; }
    // Lines counted per type ("50", "54", "51", "60", "61", "70", "74", "75").
    int Contador(const QString &tipo) const { return contadores_.value(tipo); }
    bool NaListaDeProdutos(qint64 produto) const { return produtos_.contains(produto); }

    // Field conventions of the file.
    static QString fData(const QDate &data);
    static QString fCpfCgc(const QString &texto);
    static QString fInscEst(const QString &texto);
    static QString Digitos(const QString &texto);
    // Zero-padded number; a longer one keeps its last `largura` digits.
    static QString Numero(qint64 valor, int largura);
    static QString Centavos(Currency valor, int largura);
    static QString Quantidade(Currency valor, int largura);   // × 1000
    static QString Taxa(Currency aliquota, int largura);       // × 100
    static QString Texto(const QString &texto, int largura);   // trimmed, cut, blank-padded

    // The participants file's line of one participant (624 characters).
    struct Participante
    {
        QString cpfCgc, nome, endereco, numero, complemento, cep, bairro, cidade, uf, fone, fax, email, site, inscEst;
        int ibge = 0;
    };
    static QString LinhaTerceiro(const Participante &p, const QDate &inicio);

private:
    void conta(const QString &tipo, int n = 1) { contadores_[tipo] += n; }
    void incItem(qint64 produto) { produtos_.insert(produto); }
    void wProSoft(const Participante &p);
    void status(const QString &t) const { if (aoStatus) aoStatus(t); }
    void barra(int n) const { if (aoIniciarBarra) aoIniciarBarra(n); }
    void passo() const { if (aoAvancarBarra) aoAvancarBarra(); }
    QStringList r50Passo(bool entradas);
    QStringList r54Entradas();
    QStringList r54Saidas();
    // One item line of record 54 as each side reads it; `cst` as written.
    struct Item54
    {
        QString cpfCgc, modelo, serie;
        qint64 numero = 0, cfop = 0;
        QString cst;
        int item = 0;
        qint64 produto = 0;
        Currency quant, bruto, desconto, base, ipi, aliq;
    };
    // The line of `i`; its product and the record are counted, the bar moves on.
    QString linha54(const Item54 &i);

    tSintegraParametros p_;
    int filial_ = 0;
    QString cnpj_, inscEst_;
    QHash<QString, int> contadores_;
    QSet<qint64> produtos_;
    QSet<QString> participantes_;
    QStringList terceiros_;
};

// The name of the participants file beside the SINTEGRA file.
QString ArquivoTerceirosSintegra(const QString &arquivoSintegra);

// The checks made before any file is touched: the folder, "Data inicial não
// pode ser maior que final.", "O período informado não pode ser maior que data
// atual.".
void ValidaParametrosSintegra(const tSintegraParametros &parametros);

// The whole run: checks the parameters ("Data inicial não pode ser maior que
// final.", "O período informado não pode ser maior que data atual.", a
// missing folder), writes every record and both files. A failure at any
// step stops with its message and leaves the previous files as they were.
void GerarSintegra(const tSintegraParametros &parametros, tSintegra *gerador = nullptr);
