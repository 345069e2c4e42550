/*
 * Builds the display handlers that turn a column's stored value into the text shown. Most handlers
 * are a fixed code table passed to TextoDeCodigos, which returns a closure doing the lookup each
 * time a field is displayed. The settlement process and quantity handlers work on the field's
 * numeric value instead and carry their own closures. No state is shared between handlers.
 */
#include "frame/lookup/TextosCampos.h"

#include <QLocale>

TextoCampo TextoDeCodigos(const QList<QPair<QString, QString>> &textos, const QString &outros, bool usaOutros)
{
    // The closure copies the table and fallback because it outlives this call, while the
    // parameters are references that may be bound to temporaries, as in the calls below.
    return [textos, outros, usaOutros](const TField &campo) -> QString {
        // NULL is looked up as an empty code, so it ends in the fallback unless the table has an
        // empty entry. Trimming lets a padded "A " match "A".
        const QString v = campo.IsNull() ? QString() : campo.AsString().trimmed();
        // The comparison is case-sensitive and the first match wins, so a repeated code would show
        // its earlier text.
        for (const auto &t : textos)
            if (t.first == v) return t.second;
        return usaOutros ? outros : v;
    };
}

TextoCampo TextoPosicao()
{
    return TextoDeCodigos({{"A", "Aberto"}, {"C", "Cancelado"}, {"E", "Emitido"}, {"F", "Fechado"}, {"G", "Reservado"},
                           {"L", "Replicado"}, {"M", "Mesclado"}, {"O", "On-Line"}, {"P", "Pendente"},
                           {"R", "Pré-Recebto. (AB)"}, {"T", "Trânsito"}, {"V", "Faturado"}, {"X", "Externo"}});
}

TextoCampo TextoOperacao() { return TextoDeCodigos({{"E", "Entrada"}, {"S", "Saída"}}); }
TextoCampo TextoLadoEstoque() { return TextoDeCodigos({{"L", "Loja"}, {"D", "Depósito"}}); }
TextoCampo TextoSimNao() { return TextoDeCodigos({{"S", "Sim"}, {"1", "Sim"}, {"N", "Não"}, {"0", "Não"}}); }

TextoCampo TextoEntregaPedido()
{
    return TextoDeCodigos({{"N", "Não"}, {"S", "a Entregar"}, {"F", "Realizado"}, {"T", "Em Trânsito"}});
}

TextoCampo TextoNaturezaPedido()
{
    return TextoDeCodigos({{"B", "Bonificação"}, {"F", "Faturamento"}, {"O", "Outros"}});
}

TextoCampo TextoRelacaoPessoa()
{
    return TextoDeCodigos({{"C", "Cliente"}, {"F", "Fornecedor"}, {"B", "Fabricante"}, {"V", "Vendedor"},
                           {"P", "Representante"}, {"O", "Outros"}, {"T", "Transportadora"}});
}

TextoCampo TextoPosicaoCredito() { return TextoDeCodigos({{"L", "Liberado"}, {"B", "Bloqueado"}}); }
TextoCampo TextoTipoReferencia() { return TextoDeCodigos({{"P", "Pessoal"}, {"C", "Comercial"}, {"B", "Bancária"}}); }

TextoCampo TextoOperacaoSenha()
{
    return TextoDeCodigos({{"1", "Implementação"}, {"2", "Alteração"}, {"3", "Desbloqueio"}});
}

TextoCampo TextoSituacaoNFe()
{
    return TextoDeCodigos({{"A", "Autorizado"}, {"R", "Rejeitado"}, {"D", "Denegado"}, {"C", "Cancelado"},
                           {"I", "Inutilizado"}});
}

TextoCampo TextoPosicaoMDFe() { return TextoDeCodigos({{"A", "Autorizada"}, {"E", "Encerrada"}, {"C", "Cancelada"}}); }
TextoCampo TextoStatusMDFe() { return TextoDeCodigos({{"A", "Aberto"}, {"F", "Fechado"}, {"C", "Cancelado"}}); }
TextoCampo TextoCreditoDebito() { return TextoDeCodigos({{"C", "Crédito"}, {"D", "Débito"}}); }
TextoCampo TextoPagarReceber() { return TextoDeCodigos({{"P", "Pagar"}, {"R", "Receber"}}); }
TextoCampo TextoDebitoCredito() { return TextoDeCodigos({{"D", "Débito"}, {"C", "Crédito"}}); }

TextoCampo TextoPosicaoCotacao()
{
    // With the fallback switched on, NULL, blank and unlisted codes all show "Aberto"; only "A"
    // and "C" have their own texts.
    return TextoDeCodigos({{"A", "Apurado"}, {"C", "Cancelado"}}, QStringLiteral("Aberto"), true);
}

TextoCampo TextoRecolherDevolucao()
{
    return TextoDeCodigos({{"N", "Não"}, {"P", "Pendente"}, {"F", "Finalizado"}, {"C", "Cancelado"}});
}

TextoCampo TextoPosicaoEntrega()
{
    return TextoDeCodigos({{"B", "Aberto"}, {"A", "A Entregar"}, {"F", "Entregue"}, {"N", "Não Entregar"},
                           {"C", "Cancelado"}, {"E", "Encomenda"}, {"T", "Em Trânsito"}});
}

TextoCampo TextoProcessoQuitacao()
{
    return [](const TField &campo) -> QString {
        // NULL has to leave here, before the integer conversion, to show as blank rather than as a
        // number.
        if (campo.IsNull()) return QString();
        switch (campo.AsInteger()) {
        case -1: return QStringLiteral("Manual");
        case -2: return QStringLiteral("Bx Auto Ch");
        case -3: return QStringLiteral("Bx Auto");
        default: return QString::number(campo.AsInteger());
        }
    };
}

TextoCampo TextoTipoOperacaoQuitacao() { return TextoDeCodigos({{"GE", "Gerencial"}, {"BC", "Borderô Ch."}}); }

TextoCampo TextoQuantidade()
{
    return [](const TField &campo) -> QString {
        if (campo.IsNull()) return QString();
        const Currency q = campo.AsCurrency();
        QLocale br(QLocale::Portuguese, QLocale::Brazil);
        br.setNumberOptions(QLocale::OmitGroupSeparator);
        // The raw value counts ten-thousandths, so a zero remainder means no decimals: 12 is
        // 120000 and shows "12", while 12.5 is 125000, leaves 5000 and shows "12,5000".
        const bool inteiro = q.raw() % 10000 == 0;
        return br.toString(q.toDouble(), 'f', inteiro ? 0 : 4);
    };
}
