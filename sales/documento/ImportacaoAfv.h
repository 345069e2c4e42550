// Orders taken on the outside sales-force application: the model of an
// imported order and its lines, the writer that stores one as an external
// wholesale order (position "X", lines in at_pedidoi, no stock moved), and
// the reader of the package's "pedido.txt" / "pedido_produto.txt".
#pragma once

#include "frame/core/Currency.h"
#include "frame/session/Util.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <stdexcept>

class marboPedidoItem
{
public:
    void SetCodigo(int v) { codigo_ = v; }
    void SetCodPedido(const QString &v) { codPedido_ = v; }
    void SetCodProd(int v) { codProd_ = v; }
    void SetEanEmb(const QString &v) { eanEmb_ = v; }
    void SetFatorVe(Currency v) { fatorVe_ = v; }
    void SetUnEmb(const QString &v) { unEmb_ = v; }
    void SetQuant(Currency v) { quant_ = v; }
    void SetUnitario(Currency v) { unitario_ = v; }
    void SetValorTotal(Currency v) { valorTotal_ = v; }
    // Kind "D" discounts, anything else adds; mode "V" is per unit, "P" a
    // percentage of the unit price; both times the quantity already set.
    void CalculaDescAcres(const QString &tipo, const QString &modo, Currency valor, Currency unitario);

    int GetCodigo() const { return codigo_; }
    QString GetCodPedido() const { return codPedido_; }
    int GetCodProd() const { return codProd_; }
    QString GetEanEmb() const { return eanEmb_; }
    Currency GetFatorVe() const { return fatorVe_; }
    QString GetUnEmb() const { return unEmb_; }
    Currency GetQuant() const { return quant_; }
    Currency GetUnitario() const { return unitario_; }
    Currency GetDescAcres() const { return descAcres_; }
    Currency GetValorTotal() const { return valorTotal_; }

private:
    int codigo_ = 0;
    QString codPedido_;
    int codProd_ = 0;
    QString eanEmb_, unEmb_;
    Currency fatorVe_ = Currency(1);
    Currency quant_, unitario_, descAcres_, valorTotal_;
};

class marboItensPedido
{
public:
    void Add(const marboPedidoItem &item) { itens_.append(item); }
    int Count() const { return int(itens_.size()); }
    const marboPedidoItem &GetItem(int i) const { return itens_.at(i); }

private:
    QVector<marboPedidoItem> itens_;
};

class marboPedido
{
public:
    void SetFunario(int v) { funario_ = v; }
    // The application's customer code: the register's customer linked to it
    // (codcliafv) for that salesperson, else the code itself.
    void SetCliente(int codigoAfv, int funario);
    void SetCodFil(int v) { codFil_ = v; }
    void SetPlanove(int v) { planove_ = v; }
    // "1" slip, "2" carteira, "3" cheque, "4" cash, "5" card; other texts none.
    void SetFormaPagto(const QString &forma);
    // "1" bonus, "2" invoicing, "3" other; any other text is kept.
    void SetTipo(const QString &tipo);
    // "dd/mm/yyyy" optionally followed by three separator characters and
    // "hh:mm:ss"; an unreadable text leaves no date (the save refuses it).
    void SetData(const QString &texto);
    void SetData(const QDateTime &d) { data_ = d; }
    void SetObs(const QString &texto) { obs_ = QStringLiteral("Ped. AFV: ") + texto; }
    void SetCodPedAfv(int v) { codPedAfv_ = v; }
    void SetValor(Currency v) { valor_ = v; }

    int GetFunario() const { return funario_; }
    int GetCliente() const { return cliente_; }
    int GetCodFil() const { return codFil_; }
    int GetPlanove() const { return planove_; }
    QString GetTipo() const { return tipo_; }
    QDateTime GetData() const { return data_; }
    QString GetObs() const { return obs_; }
    int GetCodPedAfv() const { return codPedAfv_; }
    Currency GetValor() const { return valor_; }
    bool boleto = false, carteira = false, cheque = false, dinheiro = false, cartao = false;

    marboItensPedido &Itens() { return itens_; }
    const marboItensPedido &Itens() const { return itens_; }

private:
    int funario_ = 0, cliente_ = 0, codFil_ = 0, planove_ = 0, codPedAfv_ = 0;
    QString tipo_, obs_;
    QDateTime data_;
    Currency valor_;
    marboItensPedido itens_;
};

class marboPedidoDAO
{
public:
    // Stores the order in one transaction; an order already imported (same
    // application number, customer and day, not cancelled) is skipped. False
    // on error, with the reason in Erro().
    bool Gravar(const marboPedido &pedido);
    QString Erro() const { return erro_; }
    // The key of the last stored order; 0 when it was skipped or failed.
    int Codigo() const { return codigo_; }
    // The value a counter holds (its ultreg row, the number it gives next;
    // 0 without one).
    static int UltimoCodigo(const QString &contador);
    // The plan's number of instalments (0 for an unknown plan).
    static int NParcelasPlano(int plano);

private:
    QString erro_;
    int codigo_ = 0;
};

// An invalid field or a missing packaging code of the package: the import
// stops with it.
class EImportacaoAfv : public std::runtime_error
{
public:
    explicit EImportacaoAfv(const QString &texto) : std::runtime_error(texto.toStdString()) {}
};

class marboImportController : public tUtil
{
public:
    // Imports the two files of `pasta`; `erro` is empty when every order was
    // saved or skipped, "Houve algum erro no processamento do arquivo: "
    // otherwise. An invalid field stops the import with EImportacaoAfv (the
    // error lines collected so far are written first).
    void ImportarPedidos(const QString &pasta, QString &erro);
    int NovoPedido();
    bool ProdutoJaIncluido(int pedido, const QString &codProd) const;
    // The error file of the day in the on-line folder.
    static QString ArquivoErros(const QDate &dia = QDate::currentDate());
    const QVector<marboPedido> &Pedidos() const { return pedidos_; }

private:
    QStringList cabecalhos_;
    QStringList itens_;
    QVector<marboPedido> pedidos_;
    marboPedidoDAO dao_;
    marboPedidoItem item_;
};
